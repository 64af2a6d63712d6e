#pragma once
// Turns the save record into the stored text and back.
#include <memory>
#include <string>

#include "Support/SLS/SaveData.h"

namespace Support::SLS {

class ISaveDataSerializer {
public:
    virtual ~ISaveDataSerializer() = default;

    virtual std::string SerializeData(const SaveData& saveData) = 0;
    // Throws engine::FormatError, saying why, for a text that holds no readable record.
    virtual std::unique_ptr<SaveData> DeserializeData(const std::string& serializedSaveData) = 0;
};

}  // namespace Support::SLS
