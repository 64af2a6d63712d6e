#pragma once
// The real file system, with failures on demand: a chosen call fails with a chosen error, once or
// from then on, and writes can be made short.
#include <map>
#include <system_error>

#include "engine/platform/IFileSystem.h"
#include "engine/platform/LocalFileSystem.h"

namespace testing_support {

class FaultyFileSystem final : public engine::IFileSystem {
public:
    enum class Call {
        Status,
        ResolveLinks,
        ReadFile,
        ListDirectory,
        CreateDirectories,
        OpenForWriting,
        OpenDirectory,
        Write,
        Sync,
        Close,
        Rename,
        Remove,
        OpenForWritingWithDefaultPermissions,
        CreateDirectory,
        RenameNoReplace,
        Attributes,
        SetAttributes
    };

    // The `nth` next call of `call` (1 = the very next) fails with `error`; `times` calls in a
    // row from there (0 = every call from then on).
    void Fail(Call call, std::errc error, int nth = 1, int times = 1);
    // Each write takes at most this many bytes (0: as many as the system takes).
    void LimitWrites(std::size_t bytes) { _writeLimit = bytes; }
    int Calls(Call call) const;

    std::error_code Status(const std::filesystem::path& path, engine::FileKind& kind) override;
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override;
    // Counted, and failed, as ReadFile.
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
    std::error_code Attributes(const std::filesystem::path& path, engine::FileAttributes& attributes) override;
    std::error_code SetAttributes(Handle handle, const engine::FileAttributes& attributes) override;

private:
    struct Plan {
        int skip = 0;
        int times = 0;
        std::errc error{};
    };
    // Counts the call; the injected error when this one is planned to fail.
    std::error_code Injected(Call call);

    engine::LocalFileSystem& _real = engine::LocalFileSystem::Instance();
    std::map<Call, Plan> _plans;
    std::map<Call, int> _calls;
    std::size_t _writeLimit = 0;
};

}  // namespace testing_support
