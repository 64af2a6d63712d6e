/*
 * Plays the screen transition through animator triggers and holds each level change back until the
 * closing has had time to show. Game events reach handlers that hand a level manager method to
 * CloseThen, which fires the trigger, works out the wait and calls the method when it is over. The
 * event subscriptions last from start to destruction.
 */
#include "Ingame/UI/UiLevelTransition.h"

#include <string>

#include "Extensions/RoutineExtensions.h"
#include "Support/GameController.h"
#include "Support/LevelManager.h"

namespace Ingame::UI {

void UiLevelTransition::OnStart() {
    if (Support::GameController* game = Support::GameController::Instance()) {
        _connections += game->OnNextLevelLoaded.Subscribe(this, &UiLevelTransition::OnNextLevelLoad);
        _connections += game->OnLevelRestart.Subscribe(this, &UiLevelTransition::OnLevelRestart);
    }
    PlayOpenAnimation();
}

void UiLevelTransition::OnDestroy() { _connections.Clear(); }

void UiLevelTransition::FireTrigger(const char* trigger) {
    engine::Animator* animator = levelTransitionAnimator.Get();
    if (animator == nullptr) return;
    animator->SetTrigger(trigger);
    // The callback runs after this call has returned, so it keeps a reference and its own copy of
    // the name, and checks that the animator still exists.
    engine::Ref<engine::Animator> target(animator);
    const std::string name = trigger;
    Extensions::RoutineExtensions::DoAfterNextFrame(*this, [target, name] {
        if (engine::Animator* a = target.Get()) a->ResetTrigger(name);
    });
}

void UiLevelTransition::PlayOpenAnimation() { FireTrigger(OPEN_TRIGGER); }

void UiLevelTransition::PlayCloseAnimation() { FireTrigger(CLOSE_TRIGGER); }

float UiLevelTransition::WaitBeforeLevelChange() const {
    const engine::Animator* animator = levelTransitionAnimator.Get();
    // A current state of 1.0 s gives a wait of 1.2 s.
    const float length = animator ? animator->CurrentStateInfo(0).length : 0.0f;
    return length + TIME_OFFSET_AFTER_ANIMATION;
}

void UiLevelTransition::CloseThen(void (Support::LevelManager::*change)()) {
    PlayCloseAnimation();
    Extensions::RoutineExtensions::WaitAndDo(*this, WaitBeforeLevelChange(), [change] {
        // The level manager is looked up when the wait is over, not before it; if there is none
        // then, nothing happens.
        if (Support::LevelManager* levels = Support::LevelManager::Instance()) (levels->*change)();
    });
}

void UiLevelTransition::OnNextLevelLoad() { CloseThen(&Support::LevelManager::LoadNextLevel); }

void UiLevelTransition::OnLevelRestart() { CloseThen(&Support::LevelManager::RestartLevel); }

}  // namespace Ingame::UI
