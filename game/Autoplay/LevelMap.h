#pragma once
// What the bot knows of a level's shape, made once per scene: the walls as a grid, and the way
// to the door as hops over it.
#include "Autoplay/HopPlan.h"
#include "Autoplay/NavigationGrid.h"

namespace Autoplay {

struct LevelMap {
    NavigationGrid grid;
    HopPlan hops;
};

}  // namespace Autoplay
