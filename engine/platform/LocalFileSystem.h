/*
 * Declares the disk-backed counterpart of MemoryFileSystem, reached through one shared instance.
 * Outcomes come back as std::error_code, and results go into reference parameters. Writing runs
 * through handles: one of the open calls fills in a Handle, which Write, Sync, SetAttributes and
 * Close then take, while the other calls work on paths. TextFile reads through this class
 * directly, without an IFileSystem being passed in.
 */
#pragma once
// The real file system of the machine, through its system calls.
#include "engine/platform/IFileSystem.h"

namespace engine {

class LocalFileSystem final : public IFileSystem {
public:
    // Process-wide on purpose: it holds no state, and every store of the process may share it.
    static LocalFileSystem& Instance();

    std::error_code Status(const std::filesystem::path& path, FileKind& kind) override;
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override;
    // TextFile::Read tells two codes of this call apart, is_a_directory and file_too_large, and
    // gives each its own wording, so changing either code changes what a person is told.
    std::error_code ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) override;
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
    std::error_code Attributes(const std::filesystem::path& path, FileAttributes& attributes) override;
    std::error_code SetAttributes(Handle handle, const FileAttributes& attributes) override;
};

}  // namespace engine
