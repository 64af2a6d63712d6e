/*
 * Registers the controller's type by name during static initialization.
 */
#include "Ingame/UI/UiController.h"

namespace Ingame::UI {

namespace {
const engine::TypeRegistration<UiController> registration{"Ingame.UI.UiController"};
}

}  // namespace Ingame::UI
