#pragma once
// Persistent text values under keys, in one file of the user's data directory. Values change in
// memory; Save() writes the whole store to disk atomically and durably.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    // Reads the store of `directory`. A file that can't be read or parsed is set aside under a
    // new name (never overwritten) and the store starts empty.
    explicit SettingsStore(std::filesystem::path directory);
    // $XDG_DATA_HOME/riposte, else ~/.local/share/riposte, else ./riposte-data.
    static std::filesystem::path DefaultDirectory();

    std::string GetString(const std::string& key) const;  // an absent key reads as ""
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void SetString(const std::string& key, const std::string& value) { _values[key] = value; }
    void DeleteKey(const std::string& key) { _values.erase(key); }
    // False (and an error in the log that names the file) when the disk write failed.
    bool Save();
    // How many Save calls failed so far (the program's exit status tells a lost write apart).
    std::size_t FailedSaves() const { return _failedSaves; }

    const std::filesystem::path& FilePath() const { return _path; }
    // Where an unreadable file was moved at start, if it was.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return _setAside; }

private:
    void Load();
    void RemoveStaleTemporaryFiles();
    void SetAside(const std::string& reason);

    std::filesystem::path _path;
    std::map<std::string, std::string> _values;
    std::optional<std::filesystem::path> _setAside;
    bool _unreadableInPlace = false;  // never write over a file nobody could look at yet
    std::size_t _failedSaves = 0;
};

}  // namespace engine
