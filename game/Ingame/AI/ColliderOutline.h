#pragma once
// The guide outline of a volume's collider, shared by hit volumes and detection areas: a wire
// sphere of the collider's radius at `position` for a sphere, the wire mesh for a mesh, and the
// wire box of the collider's bounds for any other shape.
#include "engine/core/MathTypes.h"

namespace engine {
class Collider;
class Guides;
}  // namespace engine

namespace Ingame::AI {

void DrawColliderOutline(engine::Guides& guides, const engine::Collider& collider, engine::Vec3 position);

}  // namespace Ingame::AI
