#pragma once
// Replacing a file so that a crash or a power cut at any moment leaves either the old content or
// the new one: write a temporary file in the same directory, flush it to the disk, rename it
// over the old one, then flush the directory so that the rename itself is durable. Folders made
// on the way are flushed into their parents too: a file in a folder whose own name was lost is lost.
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

    // Puts `content` at `path`, whatever is there, as a file only its owner may read (a store of
    // the player's own). `error` says what failed, for any outcome but Durable.
    static Outcome Replace(IFileSystem& files, const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);
    // An edit of a file that another program (an editor) may be saving as well. The file a
    // symbolic link names is replaced, and the link stays; the file keeps its permissions, and
    // its owner and group where this process may give them. Refused (Failed, nothing changed)
    // when, just before the replace, the file no longer holds `expected` (what the edit was made
    // from), and when it has more than one name: a replacement would give the edit to this name
    // alone, leaving the other names with the old content.
    static Outcome ReplaceIfUnchanged(IFileSystem& files, const std::filesystem::path& path, std::string_view expected,
                                      std::string_view content, std::string* error = nullptr);
    // A new file, with the permissions any new file of the user gets, that never replaces one:
    // Failed when something is at `path` by the time the new file would be put there.
    static Outcome Create(IFileSystem& files, const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);

    // The name of the temporary file a writer with that process id uses for `path`.
    static std::string TemporaryName(const std::filesystem::path& path, long processId);
    // The start of every temporary file name for `path`, before the process id.
    static std::string TemporaryPrefix(const std::filesystem::path& path);
    // Removes the temporary files that writers of `path` left when they were killed: only those
    // of processes that are gone, since a live one may be writing right now. Every write calls it.
    static void RemoveStaleTemporaryFiles(IFileSystem& files, const std::filesystem::path& path);

    // Tests: called at each stage of a replace (a test may end the process there to model a crash).
    // Process-wide on purpose: it models the machine, whose files every engine shares.
    static void SetStageHookForTests(std::function<void(Stage)> hook) { _stageHook = std::move(hook); }

private:
    enum class Placing { Over, OverIfUnchanged, New };
    struct Request {
        Placing placing = Placing::Over;
        std::string_view expected;             // OverIfUnchanged: what must still be there
        const FileAttributes* keep = nullptr;  // given to the new file, when set
    };
    static Outcome Put(IFileSystem& files, const std::filesystem::path& path, std::string_view content, const Request& request,
                       std::string* error);

    static inline std::function<void(Stage)> _stageHook;
};

}  // namespace engine
