/*
 * Loads a key-value store from its JSON file at construction, keeps it in memory and writes it
 * back whole on request. Loading first settles which file is meant, following a symbolic link,
 * then reads and parses it. Bad content goes to SetAside, which frees the name for later saves; a
 * file that can't be examined goes to KeepInPlace, whose recorded reason makes every later Save
 * refuse. Two maps carry the state: the values in memory, and those last read or durably written,
 * which IsOnDisk compares.
 */
#include "engine/core/SettingsStore.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Processes.h"
#include "engine/platform/TextFile.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/JsonText.h"

namespace engine {

// _target is copied from _path, so _path has to stay declared before it. Load points _target
// elsewhere only for a symbolic link.
SettingsStore::SettingsStore(std::filesystem::path directory, IFileSystem& files)
    : _files(files), _path(std::move(directory) / FILE_NAME), _target(_path) {
    Load();
}

// A variable that is unset, empty or relative is passed over. The last choice depends on the
// working directory.
std::filesystem::path SettingsStore::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "riposte";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share" / "riposte";
    return std::filesystem::path("riposte-data");
}

std::string SettingsStore::GetString(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

// A key absent from both maps counts as on disk, since nothing is left to write for it. A key in
// only one of them doesn't: after SetString on a new key the answer stays false until a durable
// Save.
bool SettingsStore::IsOnDisk(const std::string& key) const {
    const auto inMemory = _values.find(key);
    const auto onDisk = _onDisk.find(key);
    if (inMemory == _values.end() || onDisk == _onDisk.end()) return inMemory == _values.end() && onDisk == _onDisk.end();
    return inMemory->second == onDisk->second;
}

void SettingsStore::RemoveStaleTemporaryFiles() {
    // A write that a crash cut short leaves its temporary file behind; the store itself is whole.
    AtomicFile::RemoveStaleTemporaryFiles(_files, _target);
}

// Leaves in `kind` what the final file is, after any link, so that Load can tell a first run from
// a file to read. A missing file is no error here.
std::optional<std::string> SettingsStore::ResolveTarget(FileKind& kind) {
    if (const std::error_code e = _files.Status(_path, kind)) return "it couldn't be looked at: " + e.message();
    if (kind == FileKind::SymbolicLink) {
        if (const std::error_code e = _files.ResolveLinks(_path, _target)) {
            return "it is a symbolic link that can't be followed: " + e.message();
        }
        if (const std::error_code e = _files.Status(_target, kind)) {
            return "the file its symbolic link names, '" + _target.string() + "', couldn't be looked at: " + e.message();
        }
    }
    switch (kind) {
        case FileKind::Missing:
        case FileKind::Regular: return std::nullopt;
        case FileKind::Directory: return std::string("it is a directory");
        default: return std::string("it is not a regular file");
    }
}

void SettingsStore::Load() {
    FileKind kind = FileKind::Missing;
    if (const std::optional<std::string> error = ResolveTarget(kind)) {
        KeepInPlace(*error);
        return;
    }
    // Needs _target settled by ResolveTarget, and comes before the return for a missing file so
    // that leftovers of an interrupted first save are handled too.
    RemoveStaleTemporaryFiles();
    if (kind == FileKind::Missing) return;  // the first run: nothing stored yet
    std::string text;
    if (const std::error_code e = _files.ReadFileUpTo(_target, text, MAX_FILE_BYTES)) {
        // Too large is a verdict on the content, so the file may be moved away. Other read errors
        // say nothing about the content, so the file stays where it is.
        if (e == std::errc::file_too_large) {
            SetAside("it is larger than " + TextFile::SizeText(MAX_FILE_BYTES) + ", more than a store holds");
        } else {
            KeepInPlace("it couldn't be read: " + e.message());
        }
        return;
    }
    Parse(text);
}

void SettingsStore::Parse(const std::string& text) {
    nlohmann::json document;
    try {
        document = JsonText::Parse(text);
    } catch (const FormatError& e) {
        SetAside(std::string("it is not valid JSON: ") + e.what());
        return;
    }
    if (!document.is_object()) {
        SetAside(std::string("it is a JSON ") + document.type_name() + ", not an object");
        return;
    }
    // Collected apart and assigned only once each value has passed: {"a": "x", "b": 3} leaves the
    // store empty rather than half loaded.
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            SetAside("the value of \"" + key + "\" is not a text");
            return;
        }
        values[key] = value.get<std::string>();
    }
    _values = values;
    _onDisk = std::move(values);
}

// The suffix follows the extension: after "notes.txt" comes "notes.txt-2". A taken name is skipped
// unless it is a regular file whose bytes equal `*reusable`. A name that can't be examined ends
// the search with nothing.
std::optional<std::filesystem::path> SettingsStore::FirstFreeName(const std::filesystem::path& base, const std::string_view* reusable,
                                                                  std::string* error) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = base;
        if (n > 1) candidate += "-" + std::to_string(n);
        FileKind kind = FileKind::Missing;
        std::error_code e = _files.Status(candidate, kind);
        if (!e && kind == FileKind::Missing) return candidate;
        if (!e && reusable && kind == FileKind::Regular) {
            std::string existing;
            e = _files.ReadFile(candidate, existing);
            if (!e && existing == *reusable) return candidate;
        }
        if (e) {
            if (error) *error = "couldn't look at '" + candidate.string() + "': " + e.message();
            return std::nullopt;
        }
    }
}

// Moving the file away leaves _target free for the next Save. If no name is found or the rename
// fails, KeepInPlace takes over, so the file still isn't saved over.
void SettingsStore::SetAside(const std::string& reason) {
    // A new name for every occurrence: an earlier unreadable file is never replaced.
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::filesystem::path base = _target;
    base += std::string(".unreadable-") + stamp;
    std::string error;
    // Two files set aside within the same second share a stamp, and the later one gets "-2". With
    // null for `reusable`, even a file with identical content counts as taken.
    const std::optional<std::filesystem::path> target = FirstFreeName(base, nullptr, &error);
    if (target) {
        if (const std::error_code e = _files.Rename(_target, *target)) error = e.message();
    }
    if (!target || !error.empty()) {
        KeepInPlace(reason + ", and it couldn't be moved aside (" + error + ")");
        return;
    }
    _setAside = target;
    Log::Warning("The settings file '" + _target.string() + "' can't be read (" + reason + "); it was moved to '" + target->string() +
                 "' and the game starts with empty settings");
}

// The reason must not be empty, because Save takes an empty one to mean that writing is allowed.
// Nothing clears it, so saving stays off for the life of this store.
void SettingsStore::KeepInPlace(const std::string& reason) {
    _unreadableReason = reason;
    Log::Warning("The settings file '" + _path.string() + "' can't be read (" + reason +
                 "); it is left as it is and nothing will be saved over it; the game starts with empty settings");
}

bool SettingsStore::Save() {
    if (!_unreadableReason.empty()) {
        Log::Error("The settings aren't written: '" + _path.string() + "' can't be read (" + _unreadableReason + ") and is kept as it is");
        ++_failedSaves;
        return false;
    }
    // Starts as an object so that an empty store is written as {}. A default json value would be
    // written as null, which Parse rejects.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) document[key] = value;
    std::string text;
    try {
        // dump throws on text that isn't valid UTF-8. It runs before the file is touched, so such
        // a value fails the save and leaves the old file as it was.
        text = document.dump(2);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("The settings couldn't be written to '" + _target.string() + "': " + e.what());
        ++_failedSaves;
        return false;
    }
    std::string error;
    // Only a durable write updates _onDisk; after the other outcomes IsOnDisk goes on reporting
    // changed keys as unsaved.
    switch (AtomicFile::Replace(_files, _target, text + "\n", &error)) {
        case AtomicFile::Outcome::Durable: _onDisk = _values; return true;
        case AtomicFile::Outcome::InPlaceNotDurable:
            Log::Error("The settings aren't safely saved: " + error);
            ++_failedSaves;
            return false;
        case AtomicFile::Outcome::Failed: break;
    }
    Log::Error("The settings couldn't be written to '" + _target.string() + "': " + error);
    ++_failedSaves;
    return false;
}

// The file goes beside _path, even where that is a link and saves go to another directory.
std::optional<std::filesystem::path> SettingsStore::KeepInFileBeside(const std::string& name, std::string_view content,
                                                                     std::string* error) {
    const std::optional<std::filesystem::path> target = FirstFreeName(_path.parent_path() / name, &content, error);
    if (!target) return std::nullopt;
    FileKind kind = FileKind::Missing;
    // FirstFreeName gives either a free name or a file with the same bytes, so a regular file here
    // needs no write.
    if (!_files.Status(*target, kind) && kind == FileKind::Regular) return target;  // it holds `content` already
    if (AtomicFile::Replace(_files, *target, content, error) != AtomicFile::Outcome::Durable) return std::nullopt;
    return target;
}

}  // namespace engine
