/*
 * Builds the record's holders directly from values, so constructing a record raises no change
 * event.
 */
#include "Support/SLS/SaveData.h"

namespace Support::SLS {

SaveData::SaveData() : SaveData(DEFAULT_CURRENT_LEVEL, DEFAULT_AIM_SENSITIVITY) {}

SaveData::SaveData(int currentLevelNumber, float aimSensitivity)
    : _currentLevelNumber(currentLevelNumber), _aimSensitivity(aimSensitivity) {}

}  // namespace Support::SLS
