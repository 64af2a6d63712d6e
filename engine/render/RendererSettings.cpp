/*
 * Registers RendererSettings under its TYPE_NAME when the static object below is initialised.
 */
#include "engine/render/RendererSettings.h"

namespace engine {

namespace {
const TypeRegistration<RendererSettings> registration{RendererSettings::TYPE_NAME};
}

}  // namespace engine
