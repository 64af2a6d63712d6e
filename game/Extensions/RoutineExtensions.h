#pragma once
// The game's four standard timed routines, started on a component.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Extensions {

class RoutineExtensions {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;

    // `action` once, after `pause` seconds of scaled game time.
    static engine::RoutineHandle WaitAndDo(engine::Component& owner, float pause, Action action);
    // `action` on the next frame (never inside the starting call).
    static engine::RoutineHandle DoAfterNextFrame(engine::Component& owner, Action action);
    // `action` every `pause` seconds until stopped; the first call at once unless `startWithPause`.
    static engine::RoutineHandle Repeat(engine::Component& owner, float pause, Action action, bool startWithPause);
    // Reports the values from a to b at no more than |b - a| per second, then b, then onComplete.
    static engine::RoutineHandle Lerp(engine::Component& owner, float speed, float a, float b, FloatAction action, Action onComplete);

private:
    static engine::Routine WaitAndDoRoutine(float pause, Action action);
    static engine::Routine DoAfterNextFrameRoutine(Action action);
    static engine::Routine RepeatRoutine(float pause, Action action, bool startWithPause);
    static engine::Routine LerpRoutine(float speed, float a, float b, FloatAction action, Action onComplete);
};

}  // namespace Extensions
