/*
 * Turns the collider found on the owner into a trigger, or logs a warning with the type and object
 * name and changes nothing.
 */
#include "Extensions/ColliderExtensions.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Extensions {

void ColliderExtensions::MakeOwnColliderTrigger(engine::Component& owner, const std::string& ownerType) {
    if (auto* collider = owner.GetComponent<engine::Collider>()) {
        collider->SetIsTrigger(true);
        return;
    }
    engine::Log::Warning(ownerType + " on '" + owner.Name() + "' needs a collider on its object");
}

}  // namespace Extensions
