/*
 * Registers Material and MeshRenderer with the type registry during static initialisation.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
const TypeRegistration<Material> materialRegistration{"Engine.Render.Material"};
const TypeRegistration<MeshRenderer> registration{"Engine.Render.MeshRenderer"};
}  // namespace
}  // namespace engine
