/*
 * Passes the caller's one registry through the physics, UI, render and audio registrations in
 * turn, keeping no state itself.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterPhysicsTypes(types);
    RegisterUiTypes(types);
    RegisterRenderTypes(types);
    RegisterAudioTypes(types);
}

}  // namespace engine
