#pragma once
// Small helpers for components that work through the collider on their own object.
#include <string>

#include "engine/core/Component.h"

namespace Extensions {

class ColliderExtensions {
public:
    // Makes the collider on `owner`'s object a trigger (the volume only reports what enters it);
    // warns, naming `ownerType`, when the object has none.
    static void MakeOwnColliderTrigger(engine::Component& owner, const std::string& ownerType);
};

}  // namespace Extensions
