#pragma once
// Decides when slow motion begins and ends; the effects that make it felt listen to the hub's
// OnSlowMotionEnter and OnSlowMotionExit. The first aim movement of a gesture starts it, it lasts
// at most slowMotionDuration seconds of real time, and the release of the finger (a dash made or
// cancelled), a touch the system took away, or the end or restart of the level ends it. Once its time has run out, no new slow
// motion begins until the release.
#include "engine/core/Event.h"
#include "Support/MonoSingleton.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

class SlowMotionController : public Support::MonoSingleton<SlowMotionController> {
public:
    enum class State {
        Default = 0,          // no slow motion; the next aim movement starts one
        InSlowMotion = 1,     // slow motion runs and its timer counts down
        OutOfSlowMotion = 2,  // the time ran out during this aim; nothing until the release
    };
    static const char* StateName(State state);

    static void DeclareFields(engine::FieldDeclarer<SlowMotionController>& fields) {
        fields.Add("slowMotionDuration", &SlowMotionController::slowMotionDuration);
    }

    float SlowMotionDuration() const { return slowMotionDuration; }
    // Seconds of real time left of the current (or last) slow motion.
    float TimeRemaining() const { return _timeRemaining; }
    State CurrentState() const { return _state; }

    // The pause menu holds the countdown while it is open (it all but stops the clock, so the
    // countdown would otherwise run on in real time and end slow motion under the menu).
    void SetPaused(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    void CallForSlowMotion(engine::Vec3 aimPosition);
    void ReturnToDefaultStateOnDashPerformed(engine::Vec3 dashDirection);
    void ReturnToDefaultStateOnLevelEnd(bool isVictory);
    void ReturnToDefaultStateOnTouchCancelled(engine::Vec2 position);
    void ReturnToDefaultState();
    engine::Routine TimerRoutine();

    float slowMotionDuration = 2.0f;  // seconds of real time
    State _state = State::Default;
    float _timeRemaining = 0.0f;
    bool _paused = false;
};

}  // namespace Ingame
