#include "Ingame/UI/UiController.h"

namespace Ingame::UI {}  // namespace Ingame::UI
