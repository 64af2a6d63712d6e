/*
 * Runs delayed, repeated and gliding callbacks as coroutines. Each public starter builds the
 * matching private routine and hands it to the owner's StartRoutine, whose handle goes back to the
 * caller. An empty callback is skipped rather than called.
 */
#include "Extensions/RoutineExtensions.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Extensions {

using engine::Routine;

engine::RoutineHandle RoutineExtensions::WaitAndDo(engine::Component& owner, float pause, Action action) {
    return owner.StartRoutine(WaitAndDoRoutine(pause, std::move(action)));
}

engine::RoutineHandle RoutineExtensions::DoAfterNextFrame(engine::Component& owner, Action action) {
    return owner.StartRoutine(DoAfterNextFrameRoutine(std::move(action)));
}

engine::RoutineHandle RoutineExtensions::Repeat(engine::Component& owner, float pause, Action action, bool startWithPause) {
    return owner.StartRoutine(RepeatRoutine(pause, std::move(action), startWithPause));
}

engine::RoutineHandle RoutineExtensions::Lerp(engine::Component& owner, float speed, float a, float b, FloatAction action,
                                              Action onComplete) {
    return owner.StartRoutine(LerpRoutine(speed, a, b, std::move(action), std::move(onComplete)));
}

// The parameters are taken by value because the coroutine outlives the call that made it; a
// reference could dangle after the wait.
Routine RoutineExtensions::WaitAndDoRoutine(float pause, Action action) {
    co_await engine::WaitSeconds{pause};
    if (action) action();
}

Routine RoutineExtensions::DoAfterNextFrameRoutine(Action action) {
    co_await engine::NextFrame{};
    if (action) action();
}

Routine RoutineExtensions::RepeatRoutine(float pause, Action action, bool startWithPause) {
    // One wait object serves every period.
    const engine::WaitForSecondsObject interval(pause);
    if (startWithPause) co_await interval;
    for (;;) {
        if (action) action();
        co_await interval;
    }
}

Routine RoutineExtensions::LerpRoutine(float speed, float a, float b, FloatAction action, Action onComplete) {
    // Without an action the routine ends at once, and onComplete is not called either.
    if (!action) co_return;
    // The rate never exceeds |b - a| per second; its sign comes from a and b alone.
    float rate = std::fmin(std::fabs(b - a), std::fabs(speed));
    // From 0 to 10, speed 2 gives 2 per second and speed 20 is cut to 10; from 10 to 0, speed 2
    // gives -2.
    if (b < a) rate = -rate;
    float currentValue = a;
    // "Passed" is judged in the direction from a to b, so a zero rate never arrives.
    auto notPassed = [&] { return b >= a ? currentValue <= b : currentValue >= b; };
    // A step past b ends the loop too, so an overshoot is never reported.
    while (std::fabs(currentValue - b) > 0.001f && notPassed()) {
        action(currentValue);
        currentValue += engine::Time::DeltaTime() * rate;
        co_await engine::NextFrame{};
    }
    // The exact end value is reported here, also when a equals b and the loop never ran.
    action(b);
    if (onComplete) onComplete();
}

}  // namespace Extensions
