#pragma once
// A disk in memory that a power cut can strike after any call. Every call is recorded, and after
// each one the states the disk could be left in by a cut right then are worked out: what was
// flushed survives (a file's data once the file is flushed, a folder's entries once the folder
// is), and anything not yet flushed may be lost. A disk may also have written some of what was
// not flushed yet, so each file or folder with unflushed changes is taken in turn as last
// flushed or as last written (a file also cut off half-way through what was written), in every
// combination.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IFileSystem.h"

namespace testing_support {

class PowerCutFileSystem final : public engine::IFileSystem {
public:
    // What is under the root after a cut, by path relative to it: a file's content, or nothing
    // for a folder.
    using DiskState = std::map<std::string, std::optional<std::string>>;
    struct Cut {
        std::string after;              // the call after which the power went ("" before the first)
        std::vector<DiskState> states;  // each distinct state the cut could leave
    };

    // `root`: an absolute path of a folder that is on the disk already, flushed, and empty.
    explicit PowerCutFileSystem(const std::filesystem::path& root);

    const std::vector<Cut>& Cuts() const { return _cuts; }
    // Writes `state` into the empty folder `into`, as a disk that came back up would hold it.
    static void Materialize(const DiskState& state, const std::filesystem::path& into);
    // One line per path, for messages.
    static std::string Describe(const DiskState& state);

    std::error_code Status(const std::filesystem::path& path, engine::FileKind& kind) override;
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override;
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
    struct Node {
        bool folder = false;
        std::string written;                        // a file's data as written
        std::string flushed;                        // ... and as it is on the disk
        std::map<std::string, int> entries;         // a folder's names, as made
        std::map<std::string, int> flushedEntries;  // ... and as they are on the disk
        unsigned permissions = 0600;
    };
    // One version of each node with unflushed changes.
    enum class Version { Flushed, Written, Torn };

    // The node `path` names; -1 and why when there is none.
    int Find(const std::filesystem::path& path, std::error_code& error) const;
    // The folder that would hold `path`, and the name in it.
    int FindParent(const std::filesystem::path& path, std::string& name, std::error_code& error) const;
    int Add(bool folder);
    std::error_code Open(const std::filesystem::path& path, unsigned permissions, Handle& handle);
    std::error_code Move(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
    std::filesystem::path PathOf(Handle handle) const;
    std::error_code Recorded(const std::string& call, const std::filesystem::path& path, std::error_code result);
    void RecordCut(const std::string& call);
    void Walk(int node, const std::string& prefix, const std::map<int, Version>& versions, DiskState& state, int depth) const;

    std::vector<Node> _nodes;
    int _root = 0;
    std::map<Handle, int> _open;
    std::map<Handle, std::filesystem::path> _openPaths;  // for the record of calls
    Handle _nextHandle = 3;
    std::vector<Cut> _cuts;
};

}  // namespace testing_support
