#pragma once
// What the bot knows of a level's shape, made once per scene: the walls as a grid, and the way
// to the door as hops over it.
#include "Autoplay/HopPlan.h"
#include "Autoplay/NavigationGrid.h"
#include "Autoplay/Observation.h"

namespace engine {
class Engine;
}

namespace Autoplay {

class SceneIndex;

struct LevelMap {
    NavigationGrid grid;
    HopPlan hops;

    // Made from the static walls in `index` that stop the player `seen` sees, for its body and
    // its dash, with the doors and enemies as they are seen now.
    void Build(engine::Engine& engine, SceneIndex& index, const Observation& seen);
};

}  // namespace Autoplay
