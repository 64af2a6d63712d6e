#pragma once
// Replacing a file so that a crash or a power cut at any moment leaves either the old content or
// the new one: write a temporary file in the same directory, flush it to the disk, rename it
// over the old one, then flush the directory so that the rename itself is durable.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class Stage { TemporaryOpened, HalfWritten, Written, Synced, Renamed };

    // False on failure, with `error` saying what failed; the old file is then untouched.
    static bool Replace(const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);
    static std::string Read(const std::filesystem::path& path);  // throws std::runtime_error

    // Tests: called at each stage of a replace (a test may end the process there to model a crash).
    static void SetStageHookForTests(std::function<void(Stage)> hook) { _stageHook = std::move(hook); }

private:
    static inline std::function<void(Stage)> _stageHook;
};

}  // namespace engine
