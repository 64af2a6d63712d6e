#pragma once
// The game's whole persistent record: the level reached and the aim sensitivity.
#include "Support/SLS/SaveDataHolder.h"

namespace Support::SLS {

class SaveData {
public:
    static constexpr int DEFAULT_CURRENT_LEVEL = 0;
    static constexpr float DEFAULT_AIM_SENSITIVITY = 5.0f;

    // A fresh record with the defaults.
    SaveData();
    // A record read back from storage; its holders have no subscribers.
    SaveData(int currentLevelNumber, float aimSensitivity);

    // Users keep references to the holders, so the record never moves or copies.
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;

    // Level reached, counting from 0; never wrapped (the level manager maps it to a scene).
    SaveDataHolder<int>& CurrentLevelNumber() { return _currentLevelNumber; }
    const SaveDataHolder<int>& CurrentLevelNumber() const { return _currentLevelNumber; }
    // Factor on drag movement for the aim point.
    SaveDataHolder<float>& AimSensitivity() { return _aimSensitivity; }
    const SaveDataHolder<float>& AimSensitivity() const { return _aimSensitivity; }

private:
    SaveDataHolder<int> _currentLevelNumber;
    SaveDataHolder<float> _aimSensitivity;
};

}  // namespace Support::SLS
