#pragma once
// Stored save records for tests: the text the game writes, and what a later launch reads from disk.
#include <filesystem>
#include <optional>
#include <string>

#include "Support/SLS/BinarySerializer.h"
#include "Support/SLS/SaveData.h"
#include "engine/core/SettingsStore.h"

namespace testing_support {

struct StoredRecord {
    int level = 0;
    float sensitivity = 0.0f;
};

inline std::string SaveText(int level, float sensitivity) {
    Support::SLS::BinarySerializer serializer;
    return serializer.SerializeData(Support::SLS::SaveData(level, sensitivity));
}

// The record under "save" as a new store over `directory` reads it from disk (as at the next
// launch); nothing when the entry is absent or empty. Throws when the entry can't be read.
inline std::optional<StoredRecord> ReadRecordOnDisk(const std::filesystem::path& directory) {
    engine::SettingsStore store(directory);
    const std::string text = store.GetString("save");
    if (text.empty()) return std::nullopt;
    Support::SLS::BinarySerializer serializer;
    const auto data = serializer.DeserializeData(text);
    return StoredRecord{data->CurrentLevelNumber().Value(), data->AimSensitivity().Value()};
}

}  // namespace testing_support
