#pragma once
// Marks where the player's animation lives. It has no behaviour of its own; the event hub only
// looks it up.
#include "engine/core/Component.h"

namespace Ingame {

class PlayerAnimationController : public engine::Component {};

}  // namespace Ingame
