#include "Ingame/SlowMotionController.h"

#include <string>

#include "Extensions/TimeExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "Support/GameController.h"
#include "Support/InputSystem.h"
#include "engine/core/Log.h"

namespace Ingame {

const char* SlowMotionController::StateName(State state) {
    switch (state) {
        case State::Default: return "Default";
        case State::InSlowMotion: return "InSlowMotion";
        case State::OutOfSlowMotion: return "OutOfSlowMotion";
    }
    return "?";
}

void SlowMotionController::OnStart() {
    _state = State::Default;
    _timeRemaining = slowMotionDuration;
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnAim.Subscribe(this, &SlowMotionController::CallForSlowMotion);
        _subscriptions += hub->OnDashPerformed.Subscribe(this, &SlowMotionController::ReturnToDefaultStateOnDashPerformed);
        _subscriptions += hub->OnDashCancelled.Subscribe(this, &SlowMotionController::ReturnToDefaultState);
    }
    if (Support::GameController* game = Support::GameController::Instance()) {
        _subscriptions += game->OnLevelEnded.Subscribe(this, &SlowMotionController::ReturnToDefaultStateOnLevelEnd);
        _subscriptions += game->OnLevelRestart.Subscribe(this, &SlowMotionController::ReturnToDefaultState);
    }
    // A cancelled touch makes no dash and no refusal: the hub says nothing, so hear it here.
    if (Support::InputSystem* input = Support::InputSystem::Instance()) {
        _subscriptions += input->OnCancelAction.Subscribe(this, &SlowMotionController::ReturnToDefaultStateOnTouchCancelled);
    }
}

void SlowMotionController::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void SlowMotionController::CallForSlowMotion(engine::Vec3) {
    if (_state != State::Default) return;
    _state = State::InSlowMotion;
    // Its first step runs here, so a duration below 0 ends slow motion before it is announced.
    StartRoutine(TimerRoutine());
    if (PlayerEventController* hub = PlayerEventController::Instance()) hub->EnterSlowMotion();
}

void SlowMotionController::ReturnToDefaultStateOnDashPerformed(engine::Vec3) { ReturnToDefaultState(); }

void SlowMotionController::ReturnToDefaultStateOnLevelEnd(bool) { ReturnToDefaultState(); }

void SlowMotionController::ReturnToDefaultStateOnTouchCancelled(engine::Vec2) { ReturnToDefaultState(); }

void SlowMotionController::ReturnToDefaultState() {
    if (_state == State::Default) return;
    StopAllRoutines();
    _state = State::Default;
    if (PlayerEventController* hub = PlayerEventController::Instance()) hub->ExitSlowMotion();
}

engine::Routine SlowMotionController::TimerRoutine() {
    _timeRemaining = slowMotionDuration;
    while (_timeRemaining >= 0.0f) {
        // Real time: the slowed clock must not stretch slow motion. A frozen clock or an open
        // pause menu holds the countdown.
        if (!_paused) _timeRemaining -= Extensions::TimeExtensions::RealDeltaTime();
        co_await engine::NextFrame{};
    }
    // Every way out of InSlowMotion stops this routine, so this is a consistency check.
    if (_state != State::InSlowMotion) {
        engine::Log::Error(std::string("State is: ") + StateName(_state) + ", should be " + StateName(State::InSlowMotion));
    }
    _state = State::OutOfSlowMotion;
    if (PlayerEventController* hub = PlayerEventController::Instance()) hub->ExitSlowMotion();
}

}  // namespace Ingame
