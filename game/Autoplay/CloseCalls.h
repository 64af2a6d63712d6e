#pragma once
// How near the bullets came to the character in a level, as the bot saw it frame by frame: the
// least gap between a bullet that could hurt and the body while it could be hurt (not while a
// dash or the moment after it makes the body invincible: a bullet met then is sent back, which is
// no close call). Told at each level end on standard error, with the run's other notes, so that
// the event log stays what the game alone writes (a replay of a bot's recording logs the same).
#include <limits>

#include "engine/core/Event.h"

namespace Autoplay {

struct Observation;

class CloseCalls {
public:
    // Takes in one look at the scene.
    void Look(const Observation& seen);
    // A new scene: its level starts with no close call.
    void Forget();

    // The least gap of this level so far, in world units (infinite for none).
    float Closest() const { return _closest; }

private:
    void Tell(bool isVictory);

    float _closest = std::numeric_limits<float>::infinity();
    engine::Connections _levelEnd;  // to this scene's game controller
};

}  // namespace Autoplay
