/*
 * Starts the patrol on construction and answers a sighting with a combat state; the patrol and the
 * effects are each optional, and a missing one skips only its own step.
 */
#include "Ingame/AI/ShootingEnemyRestStage.h"

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/Context.h"
#include "Ingame/AI/ShootingEnemyCombatState.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"

namespace Ingame::AI {

ShootingEnemyRestStage::ShootingEnemyRestStage(Context& context) : State(context) {
    if (IPatrolable* patrol = _currentContext.AiBehaviourController().AiPatrolController()) patrol->StartPatrolling();
}

std::unique_ptr<State> ShootingEnemyRestStage::HandleSpotEnemy(ActorStats& actorStats) {
    // An enemy without an effect manager still fights; it only shows no mark.
    if (auto* effects = _currentContext.AiBehaviourController().EffectsManager()) {
        effects->PlayAllEffects(Graphics::VFX::EffectType::Detection);
    }
    // Constructing the combat state already requests the attack, so that happens before the
    // context replaces this state.
    return std::make_unique<ShootingEnemyCombatState>(actorStats, _currentContext);
}

std::unique_ptr<State> ShootingEnemyRestStage::HandleDeath() {
    AiBehaviourController& controller = _currentContext.AiBehaviourController();
    if (IPatrolable* patrol = controller.AiPatrolController()) patrol->StopPatrolling();
    controller.DestroyActor();
    // Null: this state stays the current one after death.
    return nullptr;
}

}  // namespace Ingame::AI
