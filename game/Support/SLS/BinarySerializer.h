#pragma once
// Stores the save record as a binary object graph of three objects (the record and its two
// holders), encoded as Base64 text. docs/save-format.md gives the layout and an example.
#include <cstdint>
#include <memory>
#include <string>

#include "Support/SLS/ISaveDataSerializer.h"

namespace Support::SLS {

class BinarySerializer : public ISaveDataSerializer {
public:
    // Class and member names as they appear in the stored graph; changing one breaks every save.
    static constexpr const char* SAVE_DATA_CLASS = "Support.SLS.SaveData";
    static constexpr const char* LEVEL_HOLDER_CLASS = "Support.SLS.SaveDataHolder<int32>";
    static constexpr const char* SENSITIVITY_HOLDER_CLASS = "Support.SLS.SaveDataHolder<float32>";
    static constexpr const char* LEVEL_MEMBER = "CurrentLevelNumber";
    static constexpr const char* SENSITIVITY_MEMBER = "AimSensitivity";
    static constexpr const char* VALUE_MEMBER = "_value";

    // Throws engine::FormatError for a record holding a value that could not be read back (see
    // CheckValues); the caller's stored entry then stays as it was.
    std::string SerializeData(const SaveData& saveData) override;
    // Throws engine::FormatError, saying why, for text that is not Base64, bytes that are not an
    // object graph, a graph that is not a save record, or a record with impossible values.
    std::unique_ptr<SaveData> DeserializeData(const std::string& serializedSaveData) override;

    // Throws engine::FormatError for a negative level, or a sensitivity that is negative, NaN or
    // infinite: values no play can produce, which would break the level choice or the aim.
    static void CheckValues(std::int32_t currentLevelNumber, float aimSensitivity);
};

}  // namespace Support::SLS
