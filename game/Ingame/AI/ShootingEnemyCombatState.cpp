/*
 * Drives shooting through the controller's combat component: construction starts it and death
 * stops it. The handlers steer the context by what they return, a new state to switch or null to
 * stay.
 */
#include "Ingame/AI/ShootingEnemyCombatState.h"

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/Context.h"
#include "Ingame/AI/ShootingEnemyRestStage.h"

namespace Ingame::AI {

ShootingEnemyCombatState::ShootingEnemyCombatState(ActorStats& actorToAttack, Context& context) : State(context) {
    // Without a combat component the state is still entered, but no shots start.
    if (ICombatable* combat = _currentContext.AiBehaviourController().AiCombatController()) combat->Attack(&actorToAttack);
}

std::unique_ptr<State> ShootingEnemyCombatState::HandleSpotEnemy(ActorStats& actorStats) {
    (void)actorStats;  // keeps shooting at its first target
    return nullptr;
}

std::unique_ptr<State> ShootingEnemyCombatState::HandleEnterRest() { return std::make_unique<ShootingEnemyRestStage>(_currentContext); }

std::unique_ptr<State> ShootingEnemyCombatState::HandleDeath() {
    AiBehaviourController& controller = _currentContext.AiBehaviourController();
    // Stopped before the actor is destroyed, while the controller and its combat component are
    // still there to be called.
    if (ICombatable* combat = controller.AiCombatController()) combat->StopCombat();
    controller.DestroyActor();
    return nullptr;
}

}  // namespace Ingame::AI
