/*
 * Registers the PlayerData asset type by name during static initialization.
 */
#include "PlayerData.h"

namespace {
const engine::TypeRegistration<PlayerData> registration{"PlayerData"};
}  // namespace
