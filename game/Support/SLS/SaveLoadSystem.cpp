#include "Support/SLS/SaveLoadSystem.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include "Support/SLS/BinarySerializer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TypeRegistry.h"

namespace Support::SLS {

// A fresh record from the start, so that the accessor never reaches through null, even for a
// component whose creation hook never ran.
SaveLoadSystem::SaveLoadSystem()
    : _saveData(std::make_unique<::Support::SLS::SaveData>()), _saveDataSerializer(std::make_unique<BinarySerializer>()) {}

SaveLoadSystem::~SaveLoadSystem() = default;

void SaveLoadSystem::OnCreate() {
    MonoSingleton<SaveLoadSystem>::OnCreate();
    const std::string text = GetEngine().Settings().GetString(SAVE_KEY);
    if (text.empty()) return;  // the fresh record stands; nothing is written
    try {
        _saveData = _saveDataSerializer->DeserializeData(text);
    } catch (const std::exception& e) {
        // Any failure to read, not only a format error: the text is kept either way.
        engine::Log::Warning(std::string("The saved record can't be read (") + e.what() +
                             "); the game goes on with a fresh record, and the stored text " + KeepUnreadableEntry(text));
    }
}

namespace {
// Names the file of a large unreadable text after its content, so that the same text found again
// at the next load is recognised and not copied twice.
std::string ContentName(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace

std::string SaveLoadSystem::KeepUnreadableEntry(const std::string& text) {
    engine::SettingsStore& settings = GetEngine().Settings();
    // The same text read again on the next scene load is kept once; an earlier, different one
    // is never overwritten.
    std::string found;
    std::string free;
    for (int n = 1; n <= MAX_UNREADABLE_ENTRIES && found.empty(); ++n) {
        const std::string candidate = n == 1 ? UNREADABLE_KEY : std::string(UNREADABLE_KEY) + "." + std::to_string(n);
        const std::string kept = settings.GetString(candidate);
        if (kept == text) found = candidate;
        else if (kept.empty() && free.empty()) free = candidate;
    }
    const std::string key = !found.empty() ? found : text.size() <= MAX_UNREADABLE_ENTRY_LENGTH ? free : "";
    if (!key.empty()) {
        if (found.empty()) settings.SetString(key, text);
        // Found in memory from an earlier load of this process is not yet on disk: write it now.
        if (settings.IsOnDisk(key) || settings.Save()) return "was kept under \"" + key + "\"";
        return "was kept under \"" + key +
               "\" in memory, not known to be on disk: writing the settings file failed "
               "(see the error above); the text is still on disk under \"" +
               SAVE_KEY + "\" as it was";
    }
    std::string error;
    const auto file = settings.KeepInFileBeside(UNREADABLE_FILE_PREFIX + ContentName(text), text, &error);
    if (file) return "was kept in the file '" + file->string() + "'";
    return "couldn't be copied to a file of its own (" + error + "); it is still on disk under \"" + SAVE_KEY + "\" as it was";
}

bool SaveLoadSystem::PerformSave() {
    // Serialized first: a failure here leaves the stored entry as it was.
    const std::string text = _saveDataSerializer->SerializeData(*_saveData);
    engine::SettingsStore& settings = GetEngine().Settings();
    settings.SetString(SAVE_KEY, text);
    if (!settings.Save()) return false;
    OnSaveWritten.Raise(*_saveData);
    return true;
}

bool SaveLoadSystem::ClearSaveData() {
    engine::SettingsStore& settings = GetEngine().Settings();
    settings.SetString(SAVE_KEY, "");
    return settings.Save();
}

}  // namespace Support::SLS
