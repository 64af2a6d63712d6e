#pragma once
// Persistent text values under keys, in one file of the user's data directory. Values change in
// memory; Save() writes the whole store to disk atomically and durably.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/IFileSystem.h"
#include "engine/platform/LocalFileSystem.h"

namespace engine {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    // A larger file is set aside unread: the game's own store holds a few short texts.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    // Reads the store of `directory`. Only a file that is not there starts an empty store
    // silently. A file whose text isn't a store (not JSON, not an object of texts, larger than
    // MAX_FILE_BYTES) is set aside under a new name (never overwritten); a file that can't be looked at or read at all (an I/O error, a folder that
    // can't be searched, a directory, a link to nothing) is left where it is and never written
    // over. Both start empty with a warning that says why. A symbolic link is followed: saves
    // go to the file it names, and the link stays.
    explicit SettingsStore(std::filesystem::path directory, IFileSystem& files = LocalFileSystem::Instance());
    // $XDG_DATA_HOME/riposte, else ~/.local/share/riposte, else ./riposte-data.
    static std::filesystem::path DefaultDirectory();

    std::string GetString(const std::string& key) const;  // an absent key reads as ""
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void SetString(const std::string& key, const std::string& value) { _values[key] = value; }
    void DeleteKey(const std::string& key) { _values.erase(key); }
    // False (and an error in the log that names the file) when the disk write failed, or when
    // it may not survive a power cut.
    bool Save();
    // Whether the disk, as last read or durably written, holds what memory holds under `key`.
    bool IsOnDisk(const std::string& key) const;

    // Keeps `content` durably in a file of its own in the store's directory, named `name`, or
    // `name` with "-2", "-3", ... where an earlier file holds something else; a file that
    // already holds exactly `content` is reused. Gives the file, or nothing (with `error`).
    std::optional<std::filesystem::path> KeepInFileBeside(const std::string& name, std::string_view content, std::string* error);
    // How many Save calls failed so far (the program's exit status tells a lost write apart).
    std::size_t FailedSaves() const { return _failedSaves; }

    const std::filesystem::path& FilePath() const { return _path; }
    // Where an unreadable file was moved at start, if it was.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return _setAside; }
    // Why the file is left in place and never saved over; empty when the store could be read.
    const std::string& UnreadableReason() const { return _unreadableReason; }

private:
    void Load();
    // Finds the file the store reads and writes (`_path`, or what a symbolic link there names)
    // and what it is; gives the reason when that can't be known or it can't be a store.
    std::optional<std::string> ResolveTarget(FileKind& kind);
    void RemoveStaleTemporaryFiles();
    void Parse(const std::string& text);
    void SetAside(const std::string& reason);
    void KeepInPlace(const std::string& reason);
    // The first of `base`, `base` + "-2", ... that nothing is at, or that holds exactly
    // `*reusable`; nothing when that can't be told (then nothing must be written).
    std::optional<std::filesystem::path> FirstFreeName(const std::filesystem::path& base, const std::string_view* reusable,
                                                       std::string* error);

    IFileSystem& _files;
    std::filesystem::path _path;
    std::filesystem::path _target;
    std::map<std::string, std::string> _values;
    std::map<std::string, std::string> _onDisk;
    std::optional<std::filesystem::path> _setAside;
    std::string _unreadableReason;
    std::size_t _failedSaves = 0;
};

}  // namespace engine
