#pragma once
// Volumes that only report what enters them (hit volumes, detection areas) make the collider on
// their own object a trigger when they are created.
namespace engine {
class Component;
}

namespace Ingame::AI {

// Makes the collider on `volume`'s object a trigger; without one, a warning names the component.
void MakeOwnColliderATrigger(const engine::Component& volume);

}  // namespace Ingame::AI
