#include "Support/SLS/SaveLoadSystem.h"

#include <exception>

#include "Support/SLS/BinarySerializer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Support::SLS {

namespace {
const engine::TypeRegistration<SaveLoadSystem> registration{"Support.SLS.SaveLoadSystem"};
}

// A fresh record from the start, so that the accessor never reaches through null, even for a
// component whose creation hook never ran.
SaveLoadSystem::SaveLoadSystem()
    : _saveData(std::make_unique<::Support::SLS::SaveData>()),
      _saveDataSerializer(std::make_unique<BinarySerializer>()) {}

SaveLoadSystem::~SaveLoadSystem() = default;

void SaveLoadSystem::OnCreate() {
    MonoSingleton<SaveLoadSystem>::OnCreate();
    const std::string text = engine::Engine::Current().Settings().GetString(SAVE_KEY);
    if (text.empty()) return;  // the fresh record stands; nothing is written
    try {
        _saveData = _saveDataSerializer->DeserializeData(text);
    } catch (const std::exception& e) {
        // Any failure to read, not only a format error: the text is kept either way.
        const auto [keptUnder, onDisk] = KeepUnreadableEntry(text);
        engine::Log::Warning(std::string("The saved record can't be read (") + e.what() +
                             "); the game goes on with a fresh record, and the stored text was kept under \"" +
                             keptUnder + "\"" +
                             (onDisk ? "" : " in memory only (the settings file couldn't be written; the text is still on disk under \"save\")"));
    }
}

std::pair<std::string, bool> SaveLoadSystem::KeepUnreadableEntry(const std::string& text) {
    engine::SettingsStore& settings = engine::Engine::Current().Settings();
    // The same text read again on the next scene load is kept once; an earlier, different one
    // is never overwritten.
    std::string key = UNREADABLE_KEY;
    for (int n = 2; !settings.GetString(key).empty(); ++n) {
        if (settings.GetString(key) == text) return {key, true};
        key = std::string(UNREADABLE_KEY) + "." + std::to_string(n);
    }
    settings.SetString(key, text);
    const bool onDisk = settings.Save();
    return {key, onDisk};
}

bool SaveLoadSystem::PerformSave() {
    // Serialized first: a failure here leaves the stored entry as it was.
    const std::string text = _saveDataSerializer->SerializeData(*_saveData);
    engine::SettingsStore& settings = engine::Engine::Current().Settings();
    settings.SetString(SAVE_KEY, text);
    return settings.Save();
}

bool SaveLoadSystem::ClearSaveData() {
    engine::SettingsStore& settings = engine::Engine::Current().Settings();
    settings.SetString(SAVE_KEY, "");
    return settings.Save();
}

}  // namespace Support::SLS
