#include "Ingame/PlayerAnimationController.h"

#include "engine/core/TypeRegistry.h"

namespace Ingame {}  // namespace Ingame
