#pragma once
// Tells when the files of a folder (and of its folders) have changed: one was saved, added or
// removed. It compares each file's modification time and size with the last look, and looks at
// most once a poll period of wall time, so that a running game asking every frame costs a
// folder walk a few times a second, not sixty.
//
// Polled rather than notified: a walk of a small folder is cheap, and it works the same on every
// system and file system (a network share or a container's mount included).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>

namespace engine {

class FolderWatcher {
public:
    using Clock = std::chrono::steady_clock;
    // Short enough that a save shows within half a second, with time to reload.
    static constexpr std::chrono::milliseconds POLL_PERIOD{200};

    // Takes the first look now: what is there is the starting point.
    explicit FolderWatcher(std::filesystem::path folder);

    // True once per change: when the poll period has passed since the last look (at `now`) and
    // a look finds the files changed since the one before.
    bool Changed(Clock::time_point now);
    // Looks now, whatever the time.
    bool LookNow();

private:
    struct Stamp {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Snapshot = std::map<std::filesystem::path, Stamp>;
    Snapshot Look() const;

    std::filesystem::path _folder;
    Snapshot _last;
    Clock::time_point _lastLook;
};

}  // namespace engine
