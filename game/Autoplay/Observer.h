#pragma once
// Reads the scene into an Observation: the player and its aim point, the enemies that are alive,
// the bullets in flight that can hurt the player, the exit doors and, once play is over, the
// buttons that lead on.
#include "Autoplay/Observation.h"

namespace Autoplay {

class SceneIndex;

class Observer {
public:
    // Fills `into` anew, in the storage of its lists: a look at a scene like the last allocates
    // nothing.
    static void Observe(const SceneIndex& index, Observation& into);

private:
    static void ReadPlayer(const SceneIndex& index, Observation& into);
    static void ReadAim(const SceneIndex& index, Observation& into);
    static void ReadEnemies(const SceneIndex& index, Observation& into);
    static void ReadBullets(const SceneIndex& index, Observation& into);
    static void ReadDoors(const SceneIndex& index, Observation& into);
    static void ReadButtons(const SceneIndex& index, Observation& into);
};

}  // namespace Autoplay
