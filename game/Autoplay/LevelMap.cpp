#include "Autoplay/LevelMap.h"

#include "Autoplay/DashModel.h"
#include "Autoplay/Planner.h"
#include "Autoplay/SceneIndex.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Autoplay {

namespace {
// The walls are kept a little farther than the body's radius: a graze would end a dash that
// stops on touching.
constexpr float CLEARANCE_SHARE = 1.1f;
}  // namespace

void LevelMap::Build(engine::Engine& engine, SceneIndex& index, const Observation& seen) {
    const engine::Physics physics(engine);
    const int playerLayer = seen.player.layer;
    // A collider on a layer that lets the player through is no wall.
    const auto isWall = [&](const engine::Collider& c) {
        return !physics.GetIgnoreLayerCollision(playerLayer, c.GetSceneObject().Layer());
    };
    grid.Build(index.StaticColliders(), isWall, seen.player.position.z, seen.player.radius * CLEARANCE_SHARE);
    hops.Build(grid, seen.doors, seen.enemies, Planner::PlannedReach(DashModel(seen.player)), seen.player.maxCharges, seen.player.radius);
}

}  // namespace Autoplay
