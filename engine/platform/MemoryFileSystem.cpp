/*
 * Keeps a file tree in three containers: texts by path, a set of folder paths, and the open
 * handles. Paths go through Normal before they are looked up or stored, so one spelling serves as
 * the key throughout. Calls that add or move an entry check what is at the path and whether its
 * parent is a folder before they touch the maps. A handle shares the text it was opened on, so it
 * outlives a rename or removal of the path.
 */
#include "engine/platform/MemoryFileSystem.h"

namespace engine {

namespace {

// Works on the spelling alone: "a/./b/../c/" becomes "a/c/" and then "a/c". The root also has no
// filename, but its parent path is itself, so it comes out unchanged.
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // "a/b/" and "a/b" are one folder.
    if (normal.has_parent_path() && !normal.has_filename()) normal = normal.parent_path();
    return normal;
}

std::error_code Error(std::errc e) { return std::make_error_code(e); }

}  // namespace

// Expects a path that Normal has already treated, since the set is searched by exact key.
bool MemoryFileSystem::IsDirectory(const std::filesystem::path& path) const {
    // A relative path's folder may be "" (the current one), and the root is always there.
    return path.empty() || path == path.root_path() || _directories.contains(path);
}

// With a file stored at "a", the path "a/b" gives not_a_directory; with nothing at "a" it gives
// no_such_file_or_directory. A bare "b" has the parent "", which counts as a folder.
std::error_code MemoryFileSystem::ParentProblem(const std::filesystem::path& path) const {
    const std::filesystem::path parent = path.parent_path();
    if (IsDirectory(parent)) return {};
    return Error(_files.contains(parent) ? std::errc::not_a_directory : std::errc::no_such_file_or_directory);
}

std::error_code MemoryFileSystem::Status(const std::filesystem::path& path, FileKind& kind) {
    const std::filesystem::path p = Normal(path);
    // A missing path is an answer here and not an error, so callers must look at `kind`.
    kind = _files.contains(p) ? FileKind::Regular : IsDirectory(p) ? FileKind::Directory : FileKind::Missing;
    return {};
}

std::error_code MemoryFileSystem::ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    const std::filesystem::path p = Normal(path);
    // With no links to follow, resolving is normalising, but the path must exist; `resolved` is
    // left alone when it doesn't.
    if (!_files.contains(p) && !IsDirectory(p)) return Error(std::errc::no_such_file_or_directory);
    resolved = p;
    return {};
}

std::error_code MemoryFileSystem::ReadFile(const std::filesystem::path& path, std::string& content) {
    const std::filesystem::path p = Normal(path);
    if (const auto file = _files.find(p); file != _files.end()) {
        // Copies the text, so later writes through an open handle don't reach the caller's string.
        content = *file->second;
        return {};
    }
    return Error(IsDirectory(p) ? std::errc::is_a_directory : std::errc::no_such_file_or_directory);
}

std::error_code MemoryFileSystem::ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) {
    const std::filesystem::path p = Normal(path);
    // Cleared before the checks, so a failed call leaves no old entries behind.
    entries.clear();
    if (_files.contains(p)) return Error(std::errc::not_a_directory);
    if (!IsDirectory(p)) return Error(std::errc::no_such_file_or_directory);
    // Lists direct children only, files first and then folders, each group in path order.
    for (const auto& [file, content] : _files) {
        if (file.parent_path() == p) entries.push_back(file);
    }
    for (const auto& folder : _directories) {
        // The root is its own parent path, so the second test keeps a folder from being listed
        // inside itself.
        if (folder.parent_path() == p && folder != p) entries.push_back(folder);
    }
    return {};
}

std::error_code MemoryFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::filesystem::path made;
    // Builds the path up part by part: "/a/b" is tried as "/", "/a" and "/a/b". Folders already
    // there are passed over, so repeating the call succeeds. A file on the way stops it, and the
    // folders made before that point stay.
    for (const auto& part : Normal(path)) {
        made /= part;
        if (_files.contains(made)) return Error(std::errc::not_a_directory);
        if (!IsDirectory(made)) _directories.insert(made);
    }
    return {};
}

std::error_code MemoryFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    const std::filesystem::path p = Normal(path);
    if (IsDirectory(p)) return Error(std::errc::is_a_directory);
    if (const std::error_code e = ParentProblem(p)) return e;
    // Inserts a null text for a new path, which is filled in below. The checks must come first,
    // because a failed open would otherwise leave a null entry that ReadFile dereferences.
    auto& file = _files[p];
    if (file) {
        // Emptied in place, not replaced, so handles already open on this file go on sharing its
        // text.
        file->clear();
    } else {
        file = std::make_shared<std::string>();
    }
    handle = _nextHandle++;
    _open[handle] = file;
    return {};
}

std::error_code MemoryFileSystem::OpenDirectory(const std::filesystem::path& path, Handle& handle) {
    const std::filesystem::path p = Normal(path);
    if (_files.contains(p)) return Error(std::errc::not_a_directory);
    if (!IsDirectory(p)) return Error(std::errc::no_such_file_or_directory);
    handle = _nextHandle++;
    // The null text marks a folder: Sync and Close accept the handle, while Write answers
    // is_a_directory.
    _open[handle] = nullptr;
    return {};
}

std::error_code MemoryFileSystem::Write(Handle handle, std::string_view data, std::size_t& written) {
    const auto open = _open.find(handle);
    if (open == _open.end()) return Error(std::errc::bad_file_descriptor);
    if (!open->second) return Error(std::errc::is_a_directory);
    // Adds at the end and takes all the data at once; there is no position to seek. `written` is
    // set only on success.
    open->second->append(data);
    written = data.size();
    return {};
}

std::error_code MemoryFileSystem::Sync(Handle handle) {
    return _open.contains(handle) ? std::error_code() : Error(std::errc::bad_file_descriptor);
}

std::error_code MemoryFileSystem::Close(Handle handle) {
    // Drops only the handle's share of the text. Closing the same handle twice gives
    // bad_file_descriptor, as numbers are handed out counting upwards.
    return _open.erase(handle) == 1 ? std::error_code() : Error(std::errc::bad_file_descriptor);
}

std::error_code MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path source = Normal(from);
    const std::filesystem::path target = Normal(to);
    const auto file = _files.find(source);
    if (file == _files.end()) {
        // Only files move: nothing here renames a folder.
        return Error(IsDirectory(source) ? std::errc::operation_not_supported : std::errc::no_such_file_or_directory);
    }
    if (IsDirectory(target)) return Error(std::errc::is_a_directory);
    if (const std::error_code e = ParentProblem(target)) return e;
    if (source == target) return {};
    // Taken out before the erase, which invalidates `file`. A text replaced at `target` lives on
    // only while a handle is open on it.
    std::shared_ptr<std::string> content = std::move(file->second);
    _files.erase(file);
    _files[target] = std::move(content);
    return {};
}

std::error_code MemoryFileSystem::Remove(const std::filesystem::path& path) {
    const std::filesystem::path p = Normal(path);
    // Handles open on the file keep its text and can still write to it, though no path leads there
    // any more.
    if (_files.erase(p) == 1) return {};
    // As the system's unlink: a folder is not removed this way.
    return Error(IsDirectory(p) ? std::errc::is_a_directory : std::errc::no_such_file_or_directory);
}

std::error_code MemoryFileSystem::OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) {
    // No permissions are stored per file, so both ways of opening come to the same.
    return OpenForWriting(path, handle);
}

std::error_code MemoryFileSystem::CreateDirectory(const std::filesystem::path& path) {
    const std::filesystem::path p = Normal(path);
    // Stricter than CreateDirectories: an existing folder is an error, and the parent must already
    // be there.
    if (_files.contains(p) || IsDirectory(p)) return Error(std::errc::file_exists);
    if (const std::error_code e = ParentProblem(p)) return e;
    _directories.insert(p);
    return {};
}

std::error_code MemoryFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path target = Normal(to);
    // Checked before the source, so renaming a file onto itself gives file_exists here, while
    // Rename accepts it.
    if (_files.contains(target) || IsDirectory(target)) return Error(std::errc::file_exists);
    return Rename(from, to);
}

std::error_code MemoryFileSystem::Attributes(const std::filesystem::path& path, FileAttributes& attributes) {
    const std::filesystem::path p = Normal(path);
    attributes = {};
    if (_files.contains(p)) {
        attributes = {FileKind::Regular, 0600, -1, -1, 1};
    } else if (IsDirectory(p)) {
        attributes = {FileKind::Directory, 0700, -1, -1, 1};
    } else {
        return Error(std::errc::no_such_file_or_directory);
    }
    return {};
}

// Checks the handle only; Attributes answers the same before and after.
std::error_code MemoryFileSystem::SetAttributes(Handle handle, const FileAttributes& attributes) {
    (void)attributes;
    return _open.contains(handle) ? std::error_code() : Error(std::errc::bad_file_descriptor);
}

}  // namespace engine
