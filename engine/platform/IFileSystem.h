#pragma once
// The file operations the settings store and the content tool need, one call each, so that a test
// can make any one of them fail on demand. Errors come back as the system's own error codes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

enum class FileKind { Missing, Regular, Directory, SymbolicLink, Other };

// What a replacement keeps of the file it replaces.
struct FileAttributes {
    FileKind kind = FileKind::Missing;
    unsigned permissions = 0;  // the mode's permission bits (07777)
    long owner = -1;           // user and group ids
    long group = -1;
    unsigned long links = 0;  // how many names the file has (hard links)
};

class IFileSystem {
public:
    using Handle = int;

    virtual ~IFileSystem() = default;

    // What is at `path` itself, not following a symbolic link. Only "nothing is there" gives
    // Missing; a failure to look (an I/O error, a folder that can't be searched) is an error.
    virtual std::error_code Status(const std::filesystem::path& path, FileKind& kind) = 0;
    // `path` with every symbolic link resolved; fails (not found) for a link to nothing.
    virtual std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) = 0;
    // Reads a regular file, following symbolic links; anything else (a FIFO, a device) fails at
    // once with ReadError::NotARegularFile, a directory with is_a_directory.
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& content) = 0;
    // The same, failing with file_too_large (and `content` left empty) for a file of more than
    // `maxBytes`, so that a huge file can't take all memory. By default the whole file is read and
    // then measured, which is right for files already in memory; the disk's reader stops early.
    virtual std::error_code ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) {
        const std::error_code error = ReadFile(path, content);
        if (error || content.size() <= maxBytes) return error;
        content.clear();
        return std::make_error_code(std::errc::file_too_large);
    }
    virtual std::error_code ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) = 0;
    virtual std::error_code CreateDirectories(const std::filesystem::path& path) = 0;

    // Creates or truncates a file only its owner may read.
    virtual std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) = 0;
    virtual std::error_code OpenDirectory(const std::filesystem::path& path, Handle& handle) = 0;
    // May write less than asked (`written` says how much), as the system call may.
    virtual std::error_code Write(Handle handle, std::string_view data, std::size_t& written) = 0;
    virtual std::error_code Sync(Handle handle) = 0;
    virtual std::error_code Close(Handle handle) = 0;

    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;

    // Creates or truncates a file with the permissions any new file of the user gets (read and
    // write for all, less what the process's file-creation mask takes away).
    virtual std::error_code OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) = 0;
    // One folder, whose parent is there; fails (file exists) when something is at `path`.
    virtual std::error_code CreateDirectory(const std::filesystem::path& path) = 0;
    // A rename that never replaces: fails (file exists) when something is at `to`, even a
    // symbolic link to nothing.
    virtual std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Of the file `path` names, following symbolic links.
    virtual std::error_code Attributes(const std::filesystem::path& path, FileAttributes& attributes) = 0;
    // Gives an open file the permissions of `attributes`, and its owner and group where this
    // process may (where it may not, the file stays the writer's); fails only for the permissions.
    virtual std::error_code SetAttributes(Handle handle, const FileAttributes& attributes) = 0;
};

}  // namespace engine
