/*
 * Detects changes by comparing a fresh snapshot of the folder with the last one, which it then
 * replaces, so a change is reported once.
 */
#include "engine/platform/FolderWatcher.h"

namespace engine {

// Look() reads _folder, so _folder must stay declared before _last.
FolderWatcher::FolderWatcher(std::filesystem::path folder) : _folder(std::move(folder)), _last(Look()), _lastLook(Clock::now()) {}

bool FolderWatcher::Changed(Clock::time_point now) {
    if (now - _lastLook < POLL_PERIOD) return false;
    _lastLook = now;
    return LookNow();
}

// Leaves _lastLook alone, so a direct call doesn't postpone the next polled look.
bool FolderWatcher::LookNow() {
    Snapshot now = Look();
    const bool changed = now != _last;
    _last = std::move(now);
    return changed;
}

FolderWatcher::Snapshot FolderWatcher::Look() const {
    Snapshot files;
    std::error_code ec;
    // A file that goes while the walk passes it is skipped: the next look sees it gone.
    std::filesystem::recursive_directory_iterator it(_folder, std::filesystem::directory_options::skip_permission_denied, ec);
    // An error ends the walk, so a missing folder gives an empty snapshot.
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        Stamp stamp;
        stamp.modified = it->last_write_time(fileEc);
        if (fileEc) continue;
        stamp.size = it->file_size(fileEc);
        if (fileEc) continue;
        files.emplace(it->path(), stamp);
    }
    return files;
}

}  // namespace engine
