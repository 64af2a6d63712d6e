#pragma once
// A file system that passes every call on to another and says when a file was put in place by a
// rename (either kind): the last step of an atomic replacement, so that a store kept somewhere else as well (a
// browser's persistent storage behind its in-memory files) copies each save out after it is made.
#include <functional>
#include <utility>

#include "engine/platform/IFileSystem.h"

namespace engine {

class PersistingFileSystem final : public IFileSystem {
public:
    // `replaced` runs after each rename that succeeded, with the file it put in place.
    PersistingFileSystem(IFileSystem& files, std::function<void(const std::filesystem::path&)> replaced)
        : _files(files), _replaced(std::move(replaced)) {}

    std::error_code Status(const std::filesystem::path& path, FileKind& kind) override { return _files.Status(path, kind); }
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override {
        return _files.ResolveLinks(path, resolved);
    }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override { return _files.ReadFile(path, content); }
    std::error_code ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) override {
        return _files.ReadFileUpTo(path, content, maxBytes);
    }
    std::error_code ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) override {
        return _files.ListDirectory(path, entries);
    }
    std::error_code CreateDirectories(const std::filesystem::path& path) override { return _files.CreateDirectories(path); }
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override {
        return _files.OpenForWriting(path, handle);
    }
    std::error_code OpenDirectory(const std::filesystem::path& path, Handle& handle) override { return _files.OpenDirectory(path, handle); }
    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override {
        return _files.Write(handle, data, written);
    }
    std::error_code Sync(Handle handle) override { return _files.Sync(handle); }
    std::error_code Close(Handle handle) override { return _files.Close(handle); }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override { return _files.Remove(path); }
    std::error_code OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) override {
        return _files.OpenForWritingWithDefaultPermissions(path, handle);
    }
    std::error_code CreateDirectory(const std::filesystem::path& path) override { return _files.CreateDirectory(path); }
    std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Attributes(const std::filesystem::path& path, FileAttributes& attributes) override {
        return _files.Attributes(path, attributes);
    }
    std::error_code SetAttributes(Handle handle, const FileAttributes& attributes) override {
        return _files.SetAttributes(handle, attributes);
    }

private:
    std::error_code Announced(std::error_code error, const std::filesystem::path& to);

    IFileSystem& _files;
    std::function<void(const std::filesystem::path&)> _replaced;
};

}  // namespace engine
