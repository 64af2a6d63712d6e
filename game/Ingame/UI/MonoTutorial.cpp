/*
 * Carries a panel from its start to its closing: subscribes to the dash and level events, runs the
 * closing fade and asks the manager for the next panel when that fade completes. Derived panels
 * fill _animationSequence and choose in Complete what to fade.
 */
#include "Ingame/UI/MonoTutorial.h"

#include "Extensions/ComponentExtensions.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Support/GameController.h"
#include "engine/ui/UiTweens.h"

namespace Ingame::UI {

std::vector<engine::SceneRequirement> MonoTutorial::SceneRequirements() {
    return engine::RequiresInScene<PlayerEventController, Support::GameController, TutorialsManager>().List();
}

void MonoTutorial::OnStart() {
    if (PlayerEventController* hub = PlayerEventController::Instance()) {
        _dashConnection = hub->OnDashPerformed.Subscribe(this, &MonoTutorial::OnDashPerformed);
    }
    if (Support::GameController* game = Support::GameController::Instance()) {
        _levelConnections += game->OnLevelEnded.Subscribe(this, &MonoTutorial::OnLevelEnd);
        _levelConnections += game->OnLevelRestart.Subscribe(this, &MonoTutorial::OnLevelRestart);
    }
}

// Both tweens are killed here too, so neither goes on driving the panel's objects after it.
void MonoTutorial::OnDestroy() {
    _dashConnection.Disconnect();
    _levelConnections.Clear();
    StopAnimation();
    _closingFade.Kill();
}

void MonoTutorial::OnDashPerformed(engine::Vec3) {
    // Only the first dash after the panel is shown closes it.
    _dashConnection.Disconnect();
    Complete();
}

void MonoTutorial::OnLevelEnd(bool) { Hide(); }

void MonoTutorial::OnLevelRestart() { Hide(); }

// Killing the closing fade comes before deactivation, so that its completion cannot call up
// another panel.
void MonoTutorial::Hide() {
    StopAnimation();
    _closingFade.Kill();
    Extensions::ComponentExtensions::SetObjectInactive(*this);
}

void MonoTutorial::StopAnimation() { _animationSequence.Kill(); }

void MonoTutorial::FadeOutThenShowNext(engine::CanvasGroup* panel, float duration) {
    // Stops the loop even when there is no panel to fade, and keeps it from competing with the
    // closing fade.
    StopAnimation();
    if (panel == nullptr) return;
    _closingFade = engine::UiTweens::Fade(*panel, 0.0f, duration).OnComplete([] {
        // The manager is looked up when the fade ends, not when it begins; if there is none by
        // then, nothing follows.
        if (TutorialsManager* manager = TutorialsManager::Instance()) manager->ActivateNext();
    });
}

}  // namespace Ingame::UI
