/*
 * Carries out a file replacement through an IFileSystem. Once the temporary is open, `message`
 * steers the flow: the first failing step fills it, the later steps up to the rename are skipped
 * except the close, and the temporary is removed. After the rename the old content is gone from
 * its name, so a failure there is reported as InPlaceNotDurable instead of Failed.
 */
#include "engine/core/AtomicFile.h"

#include <algorithm>

#include "engine/platform/Processes.h"

namespace engine {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, const std::error_code& error) {
    return what + " '" + path.string() + "': " + error.message();
}

// Loops because a write may take fewer bytes than it was offered; `written` says how far to
// advance. Empty content skips the loop, so HalfWritten is not reported for it.
std::error_code WriteAll(IFileSystem& files, IFileSystem::Handle handle, std::string_view content,
                         const std::function<void(AtomicFile::Stage)>& hook) {
    std::size_t done = 0;
    bool halfReported = false;
    while (done < content.size()) {
        std::size_t chunk = content.size() - done;
        // With a hook set, the first write is cut to half so that the hook finds a partial file: 5
        // bytes are offered as 2, then 3. A single byte is left whole, since 1 / 2 would offer
        // nothing.
        if (hook && !halfReported && content.size() > 1) chunk = std::min(chunk, content.size() / 2);
        std::size_t written = 0;
        if (const std::error_code error = files.Write(handle, content.substr(done, chunk), written)) return error;
        done += written;
        if (hook && !halfReported) {
            halfReported = true;
            hook(AtomicFile::Stage::HalfWritten);
        }
    }
    return {};
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

// For "data/save.json" and process 42 this gives ".save.json.tmp-42", without the directory.
std::string AtomicFile::TemporaryName(const std::filesystem::path& path, long processId) {
    return TemporaryPrefix(path) + std::to_string(processId);
}

AtomicFile::Outcome AtomicFile::Replace(IFileSystem& files, const std::filesystem::path& path, std::string_view content,
                                        std::string* error) {
    auto fail = [&](Outcome outcome, const std::string& message) {
        if (error) *error = message;
        return outcome;
    };
    // A bare file name has an empty parent path, so "." stands in for the current directory.
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (const std::error_code e = files.CreateDirectories(directory)) {
        return fail(Outcome::Failed, Describe("couldn't create the directory", directory, e));
    }

    // A rename can't cross file systems, hence the target's own directory. The process id keeps
    // writers in different processes off each other's temporary.
    const std::filesystem::path temporary = directory / TemporaryName(path, Processes::CurrentId());
    IFileSystem::Handle handle = -1;
    if (const std::error_code e = files.OpenForWriting(temporary, handle)) {
        return fail(Outcome::Failed, Describe("couldn't create", temporary, e));
    }
    if (_stageHook) _stageHook(Stage::TemporaryOpened);
    std::string message;
    if (const std::error_code e = WriteAll(files, handle, content, _stageHook)) {
        message = Describe("couldn't write", temporary, e);
    }
    if (message.empty() && _stageHook) _stageHook(Stage::Written);
    if (message.empty()) {
        // This must come before the rename, or a power cut could leave the final name on content
        // that never reached the disk.
        if (const std::error_code e = files.Sync(handle)) message = Describe("couldn't flush", temporary, e);
    }
    // Closed whatever happened before; a failed close may be the first report of a failed write.
    if (const std::error_code e = files.Close(handle); e && message.empty()) {
        message = Describe("couldn't close", temporary, e);
    }
    if (message.empty() && _stageHook) _stageHook(Stage::Synced);
    if (message.empty()) {
        if (const std::error_code e = files.Rename(temporary, path)) message = Describe("couldn't rename over", path, e);
    }
    if (!message.empty()) {
        // The result of the removal is dropped, so the caller hears of the step that failed first.
        files.Remove(temporary);
        return fail(Outcome::Failed, message);
    }
    if (_stageHook) _stageHook(Stage::Renamed);

    // Without this the rename may not survive a power cut, though the data would.
    const std::string notDurable = "the new content is in place in '" + path.string() +
                                   "' but not known to be durable: ";
    // `handle` is free for reuse here, as the file's own was closed above.
    if (const std::error_code e = files.OpenDirectory(directory, handle)) {
        return fail(Outcome::InPlaceNotDurable, notDurable + Describe("couldn't open the directory", directory, e));
    }
    // The result is held until the directory is closed, so the handle is released on both
    // outcomes.
    const std::error_code synced = files.Sync(handle);
    files.Close(handle);  // once flushed, a failed close of a read-only handle loses nothing
    if (synced) return fail(Outcome::InPlaceNotDurable, notDurable + Describe("couldn't flush the directory", directory, synced));
    return Outcome::Durable;
}

}  // namespace engine
