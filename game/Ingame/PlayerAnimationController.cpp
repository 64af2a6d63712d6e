/*
 * Registers the component under its type name, the only work done here.
 */
#include "Ingame/PlayerAnimationController.h"

#include "engine/core/TypeRegistry.h"

namespace Ingame {

namespace {
const engine::TypeRegistration<PlayerAnimationController> registration{"Ingame.PlayerAnimationController"};
}  // namespace

}  // namespace Ingame
