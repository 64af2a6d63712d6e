#pragma once
// What the bot means to do next: wait, dash with the aim point at a place, or press a button.
#include <limits>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Ingame::AI {
class AiBehaviourController;
}

namespace Autoplay {

struct Intent {
    enum class Kind { Wait, Dash, Tap };
    // Why; a later look keeps the same aim unless something more pressing comes up. Ordered by
    // how pressing each is.
    enum class Goal { None = 0, Path = 1, Attack = 2, Defend = 3, Exit = 4, Button = 5 };

    Kind kind = Kind::Wait;
    Goal goal = Goal::None;
    engine::Vec3 aimPoint;                                 // Dash: where the aim point should be when the finger lifts
    engine::Vec2 screenPoint;                              // Tap
    engine::Ref<Ingame::AI::AiBehaviourController> enemy;  // Attack: the one dashed through
    int place = -1;                                        // Path: the place of the way to the door it heads for (HopPlan's)
    // Seconds of game time until the nearest bullet or fighting enemy reaches the player.
    float threatTime = std::numeric_limits<float>::infinity();

    bool Urgent() const { return goal == Goal::Defend; }
};

}  // namespace Autoplay
