/*
 * Switches one collider to a trigger: only the one the lookup returns is changed, so further
 * colliders on the object keep their setting.
 */
#include "Ingame/AI/OwnTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Ingame::AI {

void MakeOwnColliderATrigger(const engine::Component& volume) {
    if (auto* collider = volume.GetComponent<engine::Collider>()) {
        collider->SetIsTrigger(true);
        return;
    }
    engine::Log::Warning(volume.TypeName() + " on '" + volume.Name() + "' needs a collider on its object");
}

}  // namespace Ingame::AI
