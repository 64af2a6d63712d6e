#pragma once
// How an enemy is moved: following a transform, moving to a point, turning, stopping.
#include <functional>

#include "engine/core/MathTypes.h"

namespace engine {
class Transform;
}

namespace Ingame::AI {

class IMovable {
public:
    using OnEnd = std::function<void()>;  // may be empty

    virtual ~IMovable() = default;
    // Walks after `transformToFollow` at `speed` units per second; `onEnd` runs on arrival.
    virtual void Follow(engine::Transform& transformToFollow, float speed, OnEnd onEnd) = 0;
    // Walks to `destination`, keeping the own depth (z); `onEnd` runs on arrival.
    virtual void MoveTo(engine::Vec3 destination, float speed, OnEnd onEnd) = 0;
    // Turns towards the Euler angles `rotation` (degrees) at `speed` degrees per second.
    virtual void Rotate(engine::Vec3 rotation, float speed) = 0;
    // Stops every motion, gravity included.
    virtual void StopMotion() = 0;

protected:
    IMovable() = default;
};

}  // namespace Ingame::AI
