#pragma once
// Files and folders kept in memory and gone with the object: a settings store on it behaves as
// on disk (saves, reads back, set-aside copies) but never touches the machine's files. A headless
// run that was given no data folder keeps its record here, so that a demo or a bot's run leaves
// the player's saved game as it was. There are no symbolic links; paths are compared as written
// (lexically normalised), so a store should name its folder by one spelling.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/IFileSystem.h"

namespace engine {

class MemoryFileSystem final : public IFileSystem {
public:
    std::error_code Status(const std::filesystem::path& path, FileKind& kind) override;
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override;
    std::error_code ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) override;
    std::error_code CreateDirectories(const std::filesystem::path& path) override;
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override;
    std::error_code OpenDirectory(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) override;
    std::error_code CreateDirectory(const std::filesystem::path& path) override;
    std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    // Files have one name and no owner here: the permissions a new file would get on disk.
    std::error_code Attributes(const std::filesystem::path& path, FileAttributes& attributes) override;
    std::error_code SetAttributes(Handle handle, const FileAttributes& attributes) override;

private:
    bool IsDirectory(const std::filesystem::path& path) const;
    // Whether `path` may hold a new entry: its folder is there.
    std::error_code ParentProblem(const std::filesystem::path& path) const;

    // A file's text is shared with the handles open on it: as on disk, a handle writes to the file
    // it opened, wherever a rename has put it since.
    std::map<std::filesystem::path, std::shared_ptr<std::string>> _files;
    std::set<std::filesystem::path> _directories;
    std::map<Handle, std::shared_ptr<std::string>> _open;  // null for a folder's handle
    Handle _nextHandle = 1;
};

}  // namespace engine
