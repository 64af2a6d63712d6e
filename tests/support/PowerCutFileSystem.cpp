/*
 * Models a disk in memory that keeps, for every file and folder, what the running program sees and
 * what has been flushed. Changes go to the `written` and `entries` side, and only Sync copies them
 * to the flushed side. The file calls here look up a node by path or handle, act on it and end in
 * Recorded, which stores in _cuts every disk state a power cut at that moment could leave. A test
 * can then write such a state into a real folder with Materialize and try recovery on it.
 */
#include "support/PowerCutFileSystem.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace testing_support {

namespace {

std::error_code Error(std::errc code) { return std::make_error_code(code); }

// The names of an absolute path below "/", without "." and the empty name of a trailing slash.
std::vector<std::string> Names(const std::filesystem::path& path) {
    std::vector<std::string> names;
    // A relative path starts at the process's current directory, and ".." is folded away as text,
    // which is exact here since the model has no links.
    for (const auto& part : std::filesystem::absolute(path).lexically_normal().relative_path()) {
        if (!part.empty() && part != ".") names.push_back(part.string());
    }
    return names;
}

// More than this many combinations of unflushed changes at once would be a test gone wrong.
constexpr std::size_t MAX_STATES_PER_CUT = 4096;

}  // namespace

// The folders down to `root` are entered on both sides, so they count as flushed and no cut can
// lose them. Node 0 is "/", and recorded states hold paths relative to _root. The first cut, with
// an empty call name, is the disk before any call.
PowerCutFileSystem::PowerCutFileSystem(const std::filesystem::path& root) {
    int node = Add(true);
    for (const std::string& name : Names(root)) {
        const int child = Add(true);
        _nodes[node].entries[name] = child;
        _nodes[node].flushedEntries[name] = child;
        node = child;
    }
    _root = node;
    RecordCut("");
}

// Nodes are referred to by index and are not erased, so an entry or an open handle stays valid
// after its file is removed or replaced. A new node has nothing flushed, and its name is not on
// the disk until the parent folder is synced.
int PowerCutFileSystem::Add(bool folder) {
    Node node;
    node.folder = folder;
    node.permissions = folder ? 0700 : 0600;
    _nodes.push_back(node);
    return static_cast<int>(_nodes.size()) - 1;
}

// Walks the current entries from "/", whose path has no names and so gives node 0. The result may
// be a file or a folder; callers check which. On failure it returns -1, which must not be used as
// an index, and sets `error`; on success `error` is left as it was, so callers pass in a fresh
// one.
int PowerCutFileSystem::Find(const std::filesystem::path& path, std::error_code& error) const {
    int node = 0;
    for (const std::string& name : Names(path)) {
        if (!_nodes[node].folder) {
            error = Error(std::errc::not_a_directory);
            return -1;
        }
        const auto it = _nodes[node].entries.find(name);
        if (it == _nodes[node].entries.end()) {
            error = Error(std::errc::no_such_file_or_directory);
            return -1;
        }
        node = it->second;
    }
    return node;
}

// Gives the folder that holds, or would hold, the last name of `path`. The name itself need not
// exist, which lets the same lookup serve creating, moving and removing.
int PowerCutFileSystem::FindParent(const std::filesystem::path& path, std::string& name, std::error_code& error) const {
    const std::vector<std::string> names = Names(path);
    if (names.empty()) {
        error = Error(std::errc::file_exists);  // the root
        return -1;
    }
    name = names.back();
    const int parent = Find(std::filesystem::absolute(path).lexically_normal().parent_path(), error);
    if (parent >= 0 && !_nodes[parent].folder) {
        error = Error(std::errc::not_a_directory);
        return -1;
    }
    return parent;
}

// Callers do their work before this runs, even when it is written as an argument, so the cut shows
// the disk just after the call. Failed calls and plain reads are recorded too; they add a cut with
// the same states as the one before.
std::error_code PowerCutFileSystem::Recorded(const std::string& call, const std::filesystem::path& path, std::error_code result) {
    RecordCut(call + (path.empty() ? "" : " " + path.string()) + (result ? " (failed: " + result.message() + ")" : ""));
    return result;
}

std::filesystem::path PowerCutFileSystem::PathOf(Handle handle) const {
    const auto it = _openPaths.find(handle);
    return it == _openPaths.end() ? std::filesystem::path() : it->second;
}

std::error_code PowerCutFileSystem::Status(const std::filesystem::path& path, engine::FileKind& kind) {
    std::error_code error;
    const int node = Find(path, error);
    // A path that can't be found is an answer, not an error: the kind is Missing and the call
    // succeeds, even when a file stands where a folder is needed.
    kind = node < 0 ? engine::FileKind::Missing : _nodes[node].folder ? engine::FileKind::Directory : engine::FileKind::Regular;
    return Recorded("Status", path, {});
}

std::error_code PowerCutFileSystem::ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    std::error_code error;
    if (Find(path, error) >= 0) resolved = std::filesystem::absolute(path).lexically_normal();  // no links here
    return Recorded("ResolveLinks", path, error);
}

std::error_code PowerCutFileSystem::ReadFile(const std::filesystem::path& path, std::string& content) {
    std::error_code error;
    const int node = Find(path, error);
    if (node >= 0 && _nodes[node].folder) error = Error(std::errc::is_a_directory);
    // A running program reads its own unflushed writes, so this gives `written` and not `flushed`.
    if (!error) content = _nodes[node].written;
    return Recorded("ReadFile", path, error);
}

std::error_code PowerCutFileSystem::ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) {
    std::error_code error;
    const int node = Find(path, error);
    if (node >= 0 && !_nodes[node].folder) error = Error(std::errc::not_a_directory);
    entries.clear();
    if (!error) {
        for (const auto& [name, child] : _nodes[node].entries) entries.push_back(path / name);
    }
    return Recorded("ListDirectory", path, error);
}

// A file in the way is met before any folder is made, since whatever lies below a new folder is
// new as well; a failure thus leaves the tree unchanged. Each new folder needs a Sync of its
// parent to survive a cut.
std::error_code PowerCutFileSystem::CreateDirectories(const std::filesystem::path& path) {
    int node = 0;
    for (const std::string& name : Names(path)) {
        if (!_nodes[node].folder) return Recorded("CreateDirectories", path, Error(std::errc::not_a_directory));
        auto it = _nodes[node].entries.find(name);
        if (it == _nodes[node].entries.end()) {
            const int child = Add(true);
            it = _nodes[node].entries.emplace(name, child).first;
        }
        node = it->second;
    }
    return Recorded("CreateDirectories", path, _nodes[node].folder ? std::error_code() : Error(std::errc::not_a_directory));
}

std::error_code PowerCutFileSystem::CreateDirectory(const std::filesystem::path& path) {
    std::string name;
    std::error_code error;
    const int parent = FindParent(path, name, error);
    // A file of that name is refused just as a folder is, unlike in CreateDirectories, which
    // accepts folders that exist.
    if (parent >= 0 && _nodes[parent].entries.contains(name)) error = Error(std::errc::file_exists);
    if (!error) {
        const int child = Add(true);
        _nodes[parent].entries[name] = child;
    }
    return Recorded("CreateDirectory", path, error);
}

// Shared by both ways of opening for writing, which record the call themselves. `permissions`
// applies to a new file only; an existing one keeps its own. On failure `handle` is left alone.
std::error_code PowerCutFileSystem::Open(const std::filesystem::path& path, unsigned permissions, Handle& handle) {
    std::string name;
    std::error_code error;
    const int parent = FindParent(path, name, error);
    int node = -1;
    if (parent >= 0) {
        const auto it = _nodes[parent].entries.find(name);
        if (it == _nodes[parent].entries.end()) {
            node = Add(false);
            _nodes[node].permissions = permissions;
            _nodes[parent].entries[name] = node;
        } else if (_nodes[it->second].folder) {
            error = Error(std::errc::is_a_directory);
        } else {
            node = it->second;
            // Only the program's view is emptied. The flushed content stays, so until the next
            // Sync a cut can bring back the old content whole.
            _nodes[node].written.clear();
        }
    }
    if (!error) {
        handle = _nextHandle++;
        _open[handle] = node;
        _openPaths[handle] = path;
    }
    return error;
}

std::error_code PowerCutFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    return Recorded("OpenForWriting", path, Open(path, 0600, handle));
}

std::error_code PowerCutFileSystem::OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) {
    return Recorded("OpenForWritingWithDefaultPermissions", path, Open(path, 0644, handle));  // as under the usual mask
}

std::error_code PowerCutFileSystem::OpenDirectory(const std::filesystem::path& path, Handle& handle) {
    std::error_code error;
    const int node = Find(path, error);
    if (node >= 0 && !_nodes[node].folder) error = Error(std::errc::not_a_directory);
    if (!error) {
        handle = _nextHandle++;
        _open[handle] = node;
        _openPaths[handle] = path;
    }
    return Recorded("OpenDirectory", path, error);
}

std::error_code PowerCutFileSystem::Write(Handle handle, std::string_view data, std::size_t& written) {
    const auto it = _open.find(handle);
    // Folder handles exist for Sync, so writing to one is refused like an unknown handle.
    if (it == _open.end() || _nodes[it->second].folder) return Recorded("Write", "", Error(std::errc::bad_file_descriptor));
    // Data goes to the end of the file, whichever handle is used, as handles keep no position.
    // Every write is taken whole.
    _nodes[it->second].written.append(data);
    written = data.size();
    return Recorded("Write", std::to_string(data.size()) + " bytes to " + PathOf(handle).string(), {});
}

std::error_code PowerCutFileSystem::Sync(Handle handle) {
    const auto it = _open.find(handle);
    if (it == _open.end()) return Recorded("Sync", "", Error(std::errc::bad_file_descriptor));
    Node& node = _nodes[it->second];
    // A folder's Sync flushes its names but not the content of its files, and a file's Sync
    // flushes content but not its name. A new file is therefore sure to survive only after both it
    // and its folder are synced.
    if (node.folder) node.flushedEntries = node.entries;
    else node.flushed = node.written;
    return Recorded("Sync", PathOf(handle), {});
}

std::error_code PowerCutFileSystem::Close(Handle handle) {
    // The path is taken before the handle is forgotten, or the record would lack it. Closing
    // flushes nothing.
    const std::filesystem::path path = PathOf(handle);
    _openPaths.erase(handle);
    return Recorded("Close", path, _open.erase(handle) == 1 ? std::error_code() : Error(std::errc::bad_file_descriptor));
}

// Changes names only: the node keeps its content, its flushed state and its open handles. Between
// two folders each side is flushed on its own, so a cut may show the file under both names or
// under neither. Recording is left to the callers.
std::error_code PowerCutFileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
    std::string fromName, toName;
    std::error_code error;
    const int fromParent = FindParent(from, fromName, error);
    if (error) return error;
    const auto moved = _nodes[fromParent].entries.find(fromName);
    if (moved == _nodes[fromParent].entries.end()) return Error(std::errc::no_such_file_or_directory);
    const int toParent = FindParent(to, toName, error);
    if (error) return error;
    const auto there = _nodes[toParent].entries.find(toName);
    if (there != _nodes[toParent].entries.end()) {
        if (!replace) return Error(std::errc::file_exists);
        if (_nodes[there->second].folder) return Error(std::errc::is_a_directory);
    }
    // The index is saved first because erasing the entry invalidates `moved`.
    const int node = moved->second;
    _nodes[fromParent].entries.erase(moved);
    _nodes[toParent].entries[toName] = node;
    return {};
}

std::error_code PowerCutFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Recorded("Rename", from.string() + " -> " + to.string(), Move(from, to, true));
}

std::error_code PowerCutFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Recorded("RenameNoReplace", from.string() + " -> " + to.string(), Move(from, to, false));
}

std::error_code PowerCutFileSystem::Remove(const std::filesystem::path& path) {
    std::string name;
    std::error_code error;
    const int parent = FindParent(path, name, error);
    if (!error) {
        const auto it = _nodes[parent].entries.find(name);
        if (it == _nodes[parent].entries.end()) error = Error(std::errc::no_such_file_or_directory);
        else if (_nodes[it->second].folder) error = Error(std::errc::is_a_directory);
        else _nodes[parent].entries.erase(it);
    }
    return Recorded("Remove", path, error);
}

std::error_code PowerCutFileSystem::Attributes(const std::filesystem::path& path, engine::FileAttributes& attributes) {
    std::error_code error;
    const int node = Find(path, error);
    if (!error) {
        attributes.kind = _nodes[node].folder ? engine::FileKind::Directory : engine::FileKind::Regular;
        attributes.permissions = _nodes[node].permissions;
        attributes.owner = 0;
        attributes.group = 0;
        attributes.links = 0;
        // Links are counted over the current entries of all folders; "/" is in none and gets 0.
        for (const Node& folder : _nodes) {
            for (const auto& [name, child] : folder.entries) attributes.links += child == node ? 1 : 0;
        }
    }
    return Recorded("Attributes", path, error);
}

std::error_code PowerCutFileSystem::SetAttributes(Handle handle, const engine::FileAttributes& attributes) {
    const auto it = _open.find(handle);
    if (it == _open.end()) return Recorded("SetAttributes", "", Error(std::errc::bad_file_descriptor));
    // Of the attributes only the permissions are kept, and they are not part of a DiskState, so
    // this call changes no recorded state.
    _nodes[it->second].permissions = attributes.permissions;
    return Recorded("SetAttributes", PathOf(handle), {});
}

// Adds to `state` what lies below `node` when each node comes back in its chosen version. A node
// missing from `versions` is unchanged, so its flushed side serves. Folders are stored as nullopt,
// files as their content.
void PowerCutFileSystem::Walk(int node, const std::string& prefix, const std::map<int, Version>& versions, DiskState& state,
                              int depth) const {
    // Folders choose their versions separately, so entries from before and after several moves can
    // combine into a loop. The limit ends that, and also refuses real nesting deeper than 64.
    if (depth > 64) throw std::logic_error("folders in a loop");
    const auto version = versions.find(node);
    const bool written = version != versions.end() && version->second == Version::Written;
    for (const auto& [name, child] : written ? _nodes[node].entries : _nodes[node].flushedEntries) {
        const std::string path = prefix.empty() ? name : prefix + "/" + name;
        const Node& entry = _nodes[child];
        if (entry.folder) {
            state[path] = std::nullopt;
            Walk(child, path, versions, state, depth + 1);
            continue;
        }
        const auto chosen = versions.find(child);
        const Version v = chosen == versions.end() ? Version::Flushed : chosen->second;
        state[path] = v == Version::Written ? entry.written
                      : v == Version::Torn  ? entry.written.substr(0, entry.written.size() / 2)
                                            : entry.flushed;
    }
}

// Tries every combination of versions of the changed nodes. Take a new file with 4 bytes written
// and nothing synced: its folder has 2 versions and the file 3, giving 6 combinations. Without the
// folder's entry the file's version makes no difference, so 4 distinct states remain: no file, an
// empty one, 2 bytes or 4 bytes.
void PowerCutFileSystem::RecordCut(const std::string& call) {
    // The versions each changed node may come back in.
    std::vector<std::pair<int, std::vector<Version>>> choices;
    // Nodes no longer in any folder are counted too; they add combinations, but the set drops the
    // equal states.
    for (int node = 0; node < static_cast<int>(_nodes.size()); ++node) {
        const Node& n = _nodes[node];
        if (n.folder && n.entries != n.flushedEntries) choices.push_back({node, {Version::Flushed, Version::Written}});
        if (!n.folder && n.written != n.flushed) {
            std::vector<Version> versions{Version::Flushed, Version::Written};
            if (n.written.size() > 1) versions.push_back(Version::Torn);
            choices.push_back({node, versions});
        }
    }
    std::size_t combinations = 1;
    for (const auto& [node, versions] : choices) {
        combinations *= versions.size();
        // Twelve changed folders give 4096 combinations and still pass; a thirteenth throws.
        // Checking at each step also keeps the product from overflowing.
        if (combinations > MAX_STATES_PER_CUT) throw std::logic_error("too many unflushed changes to try every power cut");
    }
    std::set<DiskState> states;
    for (std::size_t i = 0; i < combinations; ++i) {
        std::map<int, Version> versions;
        std::size_t rest = i;
        for (const auto& [node, options] : choices) {
            // Reads `i` as a number with one digit per changed node. With 2 and then 3 options, i
            // = 5 gives 5 % 2 = 1, Written, then 2 % 3 = 2, Torn.
            versions[node] = options[rest % options.size()];
            rest /= options.size();
        }
        DiskState state;
        Walk(_root, "", versions, state, 0);
        states.insert(std::move(state));
    }
    _cuts.push_back(Cut{call, std::vector<DiskState>(states.begin(), states.end())});
}

// `into` should start empty, since files already there are not removed. An empty state creates
// nothing, not even `into`.
void PowerCutFileSystem::Materialize(const DiskState& state, const std::filesystem::path& into) {
    // In path order, a folder comes before what is in it.
    for (const auto& [path, content] : state) {
        if (!content) {
            std::filesystem::create_directories(into / path);
            continue;
        }
        // Needed for a file at the top level, which has no folder entry before it to create
        // `into`.
        std::filesystem::create_directories((into / path).parent_path());
        std::ofstream(into / path, std::ios::binary) << *content;
    }
}

std::string PowerCutFileSystem::Describe(const DiskState& state) {
    if (state.empty()) return "(nothing)\n";
    std::string text;
    for (const auto& [path, content] : state) {
        text += path + (content ? ": " + std::to_string(content->size()) + " bytes" : "/") + "\n";
    }
    return text;
}

}  // namespace testing_support
