#pragma once
// Replacing a file so that a crash or a power cut at any moment leaves either the old content or
// the new one: write a temporary file in the same directory, flush it to the disk, rename it
// over the old one, then flush the directory so that the rename itself is durable.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/IFileSystem.h"

namespace engine {

class AtomicFile {
public:
    enum class Stage { TemporaryOpened, HalfWritten, Written, Synced, Renamed };

    enum class Outcome {
        Durable,
        // The new content is in place, but the directory couldn't be flushed: a power cut may
        // still bring the old content back. Not a success.
        InPlaceNotDurable,
        // Nothing changed: the old file, if any, is untouched.
        Failed,
    };

    // `error` says what failed, for any outcome but Durable.
    static Outcome Replace(IFileSystem& files, const std::filesystem::path& path, std::string_view content,
                           std::string* error = nullptr);
    // The name of the temporary file a writer with that process id uses for `path`.
    static std::string TemporaryName(const std::filesystem::path& path, long processId);
    // The start of every temporary file name for `path`, before the process id.
    static std::string TemporaryPrefix(const std::filesystem::path& path);

    // Tests: called at each stage of a replace (a test may end the process there to model a crash).
    static void SetStageHookForTests(std::function<void(Stage)> hook) { _stageHook = std::move(hook); }

private:
    static inline std::function<void(Stage)> _stageHook;
};

}  // namespace engine
