/*
 * Writes content under a temporary name and renames it into place. Replace, Create and
 * ReplaceIfUnchanged differ in the Request they hand to Put, which works in a fixed order: make
 * the folders, clear stale temporaries, open, write, sync, close, rename, flush the directory. A
 * failure up to the rename removes the temporary and leaves the target as it was. After the rename
 * the new content stays, and a failed flush lowers the outcome to InPlaceNotDurable. The stage
 * hook is shared by the whole process.
 */
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/Processes.h"

namespace engine {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, const std::error_code& error) {
    return what + " '" + path.string() + "': " + error.message();
}

// A bare file name has an empty parent path, which names no directory to open or list; "." stands
// for it.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Writes until the whole content is out, since one call may take fewer bytes than offered. With a
// hook set, the first chunk is cut to half, so 10 bytes go as 5, the hook, then 5. A single byte
// is written whole and still reported as HalfWritten; empty content writes nothing and reports
// nothing.
std::error_code WriteAll(IFileSystem& files, IFileSystem::Handle handle, std::string_view content,
                         const std::function<void(AtomicFile::Stage)>& hook) {
    std::size_t done = 0;
    bool halfReported = false;
    while (done < content.size()) {
        std::size_t chunk = content.size() - done;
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

// Leaves `message` untouched on success; the callers read the result from it being empty or not.
std::error_code FlushDirectory(IFileSystem& files, const std::filesystem::path& directory, std::string& message) {
    IFileSystem::Handle handle = -1;
    if (const std::error_code e = files.OpenDirectory(directory, handle)) {
        message = Describe("couldn't open the directory", directory, e);
        return e;
    }
    const std::error_code synced = files.Sync(handle);
    files.Close(handle);  // once flushed, a failed close of a read-only handle loses nothing
    if (synced) message = Describe("couldn't flush the directory", directory, synced);
    return synced;
}

// Makes `directory` and the folders above it that are missing, and flushes each into its parent:
// until then a power cut may take the new folder, and the file saved in it, away. Gives what
// failed; a failed flush goes to `notFlushed` instead, since the folders are there to write in.
std::string MakeDirectories(IFileSystem& files, const std::filesystem::path& directory, std::string& notFlushed) {
    std::vector<std::filesystem::path> missing;  // deepest first
    // Climbs until a folder exists. With only "a" present, "a/b/c" collects "a/b/c" and then
    // "a/b". A relative path ends in an empty parent.
    for (std::filesystem::path folder = directory; !folder.empty(); folder = folder.parent_path()) {
        FileKind kind = FileKind::Missing;
        if (const std::error_code e = files.Status(folder, kind)) return Describe("couldn't look at", folder, e);
        if (kind != FileKind::Missing) break;  // a file there fails the creation below it, with its reason
        missing.push_back(folder);
        // The root is its own parent, so without this the climb would never end.
        if (folder == folder.parent_path()) break;
    }
    // Walked backwards, shallowest first, because a folder can't be made before its parent.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        const std::error_code e = files.CreateDirectory(*folder);
        // Made at the same moment by another writer: there, and flushed below all the same.
        if (e && e != std::errc::file_exists) return Describe("couldn't create the directory", *folder, e);
    }
    // Flushes the parent of each new folder, as that is where its name is recorded. Stops at the
    // first failure, whose message is the one reported.
    for (auto folder = missing.rbegin(); folder != missing.rend() && notFlushed.empty(); ++folder) {
        FlushDirectory(files, FolderOf(*folder), notFlushed);
    }
    return {};
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

// For "save.json" and process 412 this gives ".save.json.tmp-412". RemoveStaleTemporaryFiles reads
// the number back, so both must keep to the same form.
std::string AtomicFile::TemporaryName(const std::filesystem::path& path, long processId) {
    return TemporaryPrefix(path) + std::to_string(processId);
}

void AtomicFile::RemoveStaleTemporaryFiles(IFileSystem& files, const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::vector<std::filesystem::path> entries;
    if (files.ListDirectory(FolderOf(path), entries)) return;  // nothing to tidy that we can see
    for (const auto& entry : entries) {
        const std::string name = entry.filename().string();
        if (!name.starts_with(prefix)) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // The rest of the name must be a positive number and nothing more. "12x" stops at the x
        // and an empty rest gives 0; such files are left alone.
        if (pid <= 0 || *end != '\0') continue;
        if (Processes::IsGone(pid)) files.Remove(entry);
    }
}

AtomicFile::Outcome AtomicFile::Replace(IFileSystem& files, const std::filesystem::path& path, std::string_view content,
                                        std::string* error) {
    return Put(files, path, content, Request{}, error);
}

AtomicFile::Outcome AtomicFile::Create(IFileSystem& files, const std::filesystem::path& path, std::string_view content,
                                       std::string* error) {
    return Put(files, path, content, Request{Placing::New, {}, nullptr}, error);
}

AtomicFile::Outcome AtomicFile::ReplaceIfUnchanged(IFileSystem& files, const std::filesystem::path& path, std::string_view expected,
                                                   std::string_view content, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return Outcome::Failed;
    };
    // The settings store follows a link the same way: the link stays, the file it names changes.
    std::filesystem::path target = path;
    FileKind kind = FileKind::Missing;
    // The path itself is looked at first, since a link must be told apart from the file it names.
    if (const std::error_code e = files.Status(path, kind)) return fail(Describe("couldn't look at", path, e));
    if (kind == FileKind::SymbolicLink) {
        if (const std::error_code e = files.ResolveLinks(path, target)) {
            return fail(Describe("couldn't follow the symbolic link", path, e));
        }
    }
    if (kind == FileKind::Missing) return fail("'" + path.string() + "' was removed since it was read");
    // Read from the target rather than the link. Put receives a pointer to this local, which
    // outlives the call.
    FileAttributes attributes;
    if (const std::error_code e = files.Attributes(target, attributes)) return fail(Describe("couldn't look at", target, e));
    if (attributes.kind != FileKind::Regular) return fail("'" + target.string() + "' is not a regular file");
    if (attributes.links > 1) {
        return fail("'" + target.string() + "' has " + std::to_string(attributes.links) +
                    " names (hard links): replacing it would give the change to this name alone and leave the "
                    "others with the old content; make it a file of its own first: copy it, then move the copy "
                    "over it");
    }
    // Passes the target, not `path`: a rename over the link would put a plain file in its place.
    // The temporary file then lands in the target's folder too.
    return Put(files, target, content, Request{Placing::OverIfUnchanged, expected, &attributes}, error);
}

// `message` carries the state: while it is empty all has gone well, and the later steps are
// skipped once it is set. The first failure is therefore the one reported.
AtomicFile::Outcome AtomicFile::Put(IFileSystem& files, const std::filesystem::path& path, std::string_view content, const Request& request,
                                    std::string* error) {
    auto fail = [&](Outcome outcome, const std::string& message) {
        if (error) *error = message;
        return outcome;
    };
    const std::filesystem::path directory = FolderOf(path);
    // Held back until the end, because an unflushed folder can still be written in and affects
    // durability alone.
    std::string folderNotFlushed;
    if (const std::string failed = MakeDirectories(files, directory, folderNotFlushed); !failed.empty()) {
        return fail(Outcome::Failed, failed);
    }
    RemoveStaleTemporaryFiles(files, path);

    // In the target's own directory, so that the rename stays within one file system. The process
    // id keeps writers in different processes from sharing a temporary file.
    const std::filesystem::path temporary = directory / TemporaryName(path, Processes::CurrentId());
    IFileSystem::Handle handle = -1;
    // A new file is a file like any other of the user's; a store keeps the player's own to them.
    const std::error_code opened = request.placing == Placing::New ? files.OpenForWritingWithDefaultPermissions(temporary, handle)
                                                                   : files.OpenForWriting(temporary, handle);
    if (const std::error_code e = opened) {
        return fail(Outcome::Failed, Describe("couldn't create", temporary, e));
    }
    if (_stageHook) _stageHook(Stage::TemporaryOpened);
    std::string message;
    // Done before any content is written, so a refusal here ends the attempt with the target
    // untouched.
    if (request.keep) {
        if (const std::error_code e = files.SetAttributes(handle, *request.keep)) {
            message = Describe("couldn't give the permissions of '" + path.string() + "' to", temporary, e);
        }
    }
    if (message.empty()) {
        if (const std::error_code e = WriteAll(files, handle, content, _stageHook)) {
            message = Describe("couldn't write", temporary, e);
        }
    }
    if (message.empty() && _stageHook) _stageHook(Stage::Written);
    // Must come before the rename: otherwise the new name could reach the disk ahead of the data,
    // and a power cut would leave an empty or partial file under it.
    if (message.empty()) {
        if (const std::error_code e = files.Sync(handle)) message = Describe("couldn't flush", temporary, e);
    }
    // Closed whatever happened before; a failed close may be the first report of a failed write.
    if (const std::error_code e = files.Close(handle); e && message.empty()) {
        message = Describe("couldn't close", temporary, e);
    }
    if (message.empty() && _stageHook) _stageHook(Stage::Synced);
    // As late as can be: what another program saved before this moment is seen, not replaced.
    if (message.empty() && request.placing == Placing::OverIfUnchanged) {
        // Compares the full content, not a time stamp, so a file saved again with the same bytes
        // still counts as unchanged.
        std::string now;
        if (const std::error_code e = files.ReadFile(path, now); e == std::errc::no_such_file_or_directory) {
            message = "'" + path.string() + "' was removed since it was read";
        } else if (e) {
            message = Describe("couldn't read again, before replacing it,", path, e);
        } else if (now != request.expected) {
            message = "'" + path.string() + "' changed since it was read: another program saved it meanwhile";
        }
    }
    if (message.empty()) {
        if (request.placing == Placing::New) {
            // The check for an existing file and the move are one operation here. A separate look
            // beforehand would leave a gap in which another program could create the file.
            if (const std::error_code e = files.RenameNoReplace(temporary, path)) {
                message = e == std::errc::file_exists ? "'" + path.string() + "' appeared while it was being written"
                                                      : Describe("couldn't put the new file in place at", path, e);
            }
        } else if (const std::error_code e = files.Rename(temporary, path)) {
            message = Describe("couldn't rename over", path, e);
        }
    }
    if (!message.empty()) {
        // The result is ignored, as the first failure matters more. A temporary that stays behind
        // is picked up by a later write of this path once this process is gone.
        files.Remove(temporary);
        return fail(Outcome::Failed, message);
    }
    if (_stageHook) _stageHook(Stage::Renamed);

    // Without this the rename may not survive a power cut, though the data would.
    const std::string notDurable = "the new content is in place in '" + path.string() + "' but not known to be durable: ";
    std::string notFlushed;
    FlushDirectory(files, directory, notFlushed);
    // From here the old content is no longer restored, so both failures report InPlaceNotDurable.
    // If both flushes failed, the message names the folder made on the way.
    if (!folderNotFlushed.empty()) return fail(Outcome::InPlaceNotDurable, notDurable + folderNotFlushed);
    if (!notFlushed.empty()) return fail(Outcome::InPlaceNotDurable, notDurable + notFlushed);
    return Outcome::Durable;
}

}  // namespace engine
