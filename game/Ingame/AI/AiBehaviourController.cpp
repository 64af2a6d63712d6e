/*
 * Connects an enemy's object to its state machine. OnCreate gathers the parts on the object,
 * OnStart builds the Context with the rest state, and from then on events such as a spotted enemy
 * or damage are passed to that Context. Before it exists they are dropped, except a death, which
 * is remembered.
 */
#include "Ingame/AI/AiBehaviourController.h"

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Ingame/AI/Context.h"
#include "Ingame/AI/ShootingEnemyRestStage.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"
#include "engine/core/Scene.h"

namespace Ingame::AI {

AiBehaviourController::AiBehaviourController() = default;
// Defined here, where Context is a complete type, as the owning pointer needs in order to delete
// it.
AiBehaviourController::~AiBehaviourController() = default;

void AiBehaviourController::OnCreate() {
    _aiMovementController = ComponentInterfaceRef<IMovable>::FindOn(*this);
    _aiPatrolController = ComponentInterfaceRef<IPatrolable>::FindOn(*this);
    _aiCombatController = ComponentInterfaceRef<ICombatable>::FindOn(*this);
    _aiActorStats = GetComponent<ActorStats>();
    // May find nothing, so DestroyActor checks before playing effects.
    _effectsManager = GetComponent<Graphics::VFX::EffectsManager>();
}

void AiBehaviourController::OnStart() {
    const AI::AiData* data = AiData();
    // Without its tuning or with an unknown kind the enemy gets no state machine and stays idle.
    if (data == nullptr || data->EnemyType() != EnemyType::ShootingEnemy) return;
    // Stored before the rest state exists: that state's patrol start may already reach it.
    _context = std::make_unique<Context>(*this);
    _context->SetCurrentState(std::make_unique<ShootingEnemyRestStage>(*_context));
    // Comes after the rest state is set, so that the death reaches a machine that has a current
    // state.
    if (_deathPending) _context->Die();
}

void AiBehaviourController::SpotEnemy(ActorStats& actorStats) {
    if (_context) _context->SpotEnemy(actorStats);
}

void AiBehaviourController::TakeDamage() {
    if (_context) _context->TakeDamage();
}

void AiBehaviourController::EnterRest() {
    if (_context) _context->EnterRest();
}

void AiBehaviourController::Die() {
    if (_context) {
        _context->Die();
    } else {
        _deathPending = true;  // carried out at start
    }
}

void AiBehaviourController::DestroyActor() {
    // Effects and sound are started before the object is given up for destruction.
    if (auto* effects = EffectsManager()) effects->PlayAllEffects(Graphics::VFX::EffectType::Destruction);
    Audio::SoundBank::Play(Audio::SoundNames::ENEMY_KILLED);
    engine::Destroy(GetSceneObject());
}

void AiBehaviourController::DeclareFields(engine::FieldDeclarer<AiBehaviourController>& fields) {
    // OnStart still checks for null although the field is marked as required.
    fields.Add("aiData", &AiBehaviourController::aiData).Required();
}

}  // namespace Ingame::AI
