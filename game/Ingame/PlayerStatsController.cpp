/*
 * Keeps the player's health and dash charges, and turns each dash into a window in which touching
 * an enemy hurts it. The hub's dash event spends a charge when the tuning uses them, then strikes
 * what is already touched; later touches arrive through OnTriggerEntry. Both ways end in Strike,
 * which the list of struck volumes limits to one hit per volume and window. A routine started in
 * OnStart refills charges over time. Incoming damage passes the invincibility test first, and a
 * fatal hit runs through Die, which shows the death, ends the level and destroys the object.
 */
#include "Ingame/PlayerStatsController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Extensions/RoutineExtensions.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/Graphics/VFX/EffectType.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/UI/UiController.h"
#include "Support/GameController.h"
#include "Support/VibrationController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Ingame {

void PlayerStatsController::OnCreate() { _currentNumberOfCharges = data ? data->InitialNumberOfCharges() : 0; }

void PlayerStatsController::OnStart() {
    ActorStats::OnStart();
    if (auto* hub = PlayerEventController::Instance()) {
        _subscriptions += hub->OnDashPerformed.Subscribe(this, &PlayerStatsController::HandleDashPerformed);
    }
    StartRoutine(RegenerateChargesRoutine());
}

void PlayerStatsController::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

bool PlayerStatsController::IsInvincible() const {
    const PlayerEventController* hub = PlayerEventController::Instance();
    const PlayerMovementController* movement = hub ? hub->MovementController() : nullptr;
    // The two conditions overlap: a charged dash that flies its full 0.15 seconds leaves about
    // 0.05 of the 0.2 second window, so the player still strikes and ignores damage just after
    // stopping.
    return (movement != nullptr && movement->IsDashing()) || _isInvincible;
}

// When the tuning does not use charges, the count is not consulted. Without tuning the count
// starts at 0 and is capped at 0, so no dash is possible.
bool PlayerStatsController::IsAbleToDash() const { return (_isAlive && _currentNumberOfCharges > 0) || (data && !data->AreChargesUsed()); }

void PlayerStatsController::OnTriggerEntry(engine::Collider& other) {
    const AI::HitBox* hitBox = other.GetSceneObject().GetComponent<AI::HitBox>();
    // A volume entered while vulnerable is not remembered here; if it is still touched when the
    // next window opens, OpenStrikeWindow finds it.
    if (hitBox == nullptr || !IsInvincible()) return;
    Strike(*hitBox);
}

void PlayerStatsController::Strike(const AI::HitBox& hitBox) {
    const auto same = [&hitBox](const engine::Ref<const AI::HitBox>& earlier) { return earlier.Get() == &hitBox; };
    if (std::any_of(_struckHitBoxes.begin(), _struckHitBoxes.end(), same)) return;
    // Recorded before the damage is dealt, so a repeated touch raised from inside TakeDamage finds
    // it in the list. The list holds volumes, not actors: two volumes of one actor count
    // separately.
    _struckHitBoxes.emplace_back(&hitBox);
    if (ActorStats* actor = hitBox.AttachedActorStats()) actor->TakeDamage(CurrentDamage());
    Support::VibrationController::Vibrate(Support::HapticKind::RigidImpact);
}

void PlayerStatsController::OpenStrikeWindow() {
    // Must be emptied before the loop, or volumes struck in the previous window would be skipped.
    _struckHitBoxes.clear();
    for (engine::Collider* touched : engine::PhysicsWorld::Of(GetEngine()).TouchingColliders(GetSceneObject())) {
        if (const auto* hitBox = touched->GetSceneObject().GetComponent<AI::HitBox>()) Strike(*hitBox);
    }
}

void PlayerStatsController::HandleDashPerformed(engine::Vec3 dashingDirection) {
    (void)dashingDirection;
    // The movement controller sets its dashing flag before it raises this event, so IsInvincible
    // already holds here even when no charge is spent.
    if (SpendsCharges()) {
        UseCharges(CHARGES_USED_TO_PERFORM_DASH);
    } else {
        // No charge spent, so no window after it; the dash alone is a window of its own.
        OpenStrikeWindow();
    }
}

bool PlayerStatsController::SpendsCharges() const { return _currentNumberOfCharges > 0 && data && data->AreChargesUsed(); }

void PlayerStatsController::UseCharges(int numberOfChargesToUse) {
    if (!SpendsCharges()) return;
    // Set before SetCharges, whose event may run handlers that ask IsInvincible.
    _isInvincible = true;
    // The sign of the argument is ignored: from 3 charges, 1 and -1 both leave 2, and spending 2
    // from 1 leaves 0.
    SetCharges(std::max(0, _currentNumberOfCharges - std::abs(numberOfChargesToUse)));
    ShowCharges();
    // Each spent charge has its own timer; the earliest one closes the window.
    Extensions::RoutineExtensions::WaitAndDo(*this, TIME_AFTER_DASH_WHEN_PLAYER_IS_INVINCIBLE, [this] { _isInvincible = false; });
    OpenStrikeWindow();
}

void PlayerStatsController::RegenerateDashingCharge(int numberOfChargesToRegenerate) {
    const int most = data ? data->InitialNumberOfCharges() : 0;
    // With a maximum of 3, adding 1 to 2 gives 3, and adding 1 to 3 stays at 3 without raising
    // OnChargesChanged.
    SetCharges(std::min(_currentNumberOfCharges + std::abs(numberOfChargesToRegenerate), most));
    ShowCharges();
}

void PlayerStatsController::SetCharges(int count) {
    if (count == _currentNumberOfCharges) return;
    // Stored before the event is raised, so a handler that reads the count gets the new one.
    _currentNumberOfCharges = count;
    OnChargesChanged.Raise(count);
}

engine::Routine PlayerStatsController::RegenerateChargesRoutine() {
    // Tested again after every wait; without tuning the routine ends at once. As the wait comes
    // first, the first charge arrives one full period after the start.
    while (_isAlive && data) {
        // Read anew before every wait, so the period follows the tuning.
        co_await engine::WaitSeconds{data->ChargeRegenerationTime()};
        RegenerateDashingCharge(NUMBER_OF_REGENERATED_CHARGES_PER_TICK);
    }
}

void PlayerStatsController::TakeDamage(float amountOfDamage) {
    if (IsInvincible()) return;
    const Support::GameController* game = Support::GameController::Instance();
    if (game != nullptr && game->IsLevelEnded() && !_hasDied) return;
    if (amountOfDamage != 0.0f) Audio::SoundBank::Play(Audio::SoundNames::PLAYER_HIT);
    _currentHp -= std::fabs(amountOfDamage);
    // Health starts at 0, so a hit of 0 leaves the player alive and a hit of 1 gives -1 and kills.
    // After healing to 3, a hit of 3 leaves exactly 0, which is still survived.
    if (_currentHp < 0.0f) Die();
}

void PlayerStatsController::Heal(float amountOfHp) {
    const float most = data ? data->InitialHp() : 0.0f;
    _currentHp = std::min(_currentHp + std::fabs(amountOfHp), most);
}

void PlayerStatsController::ShowCharges() const {
    const UI::UiController* ui = UI::UiController::Instance();
    if (UI::UiPlayerDashesController* row = ui ? ui->UiDashesController() : nullptr) {
        row->SetNumberOfActiveCharges(_currentNumberOfCharges);
    }
}

void PlayerStatsController::Die() {
    // Marked first, so that a hit from inside the death's own handlers shows nothing twice.
    const bool firstDeath = !_hasDied;
    _hasDied = true;
    if (firstDeath) PlayDeathEffects();
    // The controller ends a level once; a second fatal hit in the same frame changes nothing there.
    if (auto* game = Support::GameController::Instance()) game->EndLevel(false);
    // Comes last, since the effects component is looked up on this same object.
    engine::Destroy(GetSceneObject());
}

void PlayerStatsController::PlayDeathEffects() {
    // Spawned as objects of their own, so the burst outlives the player's object.
    if (auto* effects = GetComponent<Graphics::VFX::EffectsManager>()) {
        effects->PlayAllEffects(Graphics::VFX::EffectType::Destruction);
    }
    OnDied.Raise();
    Support::VibrationController::Vibrate(Support::HapticKind::HeavyImpact);
}

void PlayerStatsController::DeclareFields(engine::FieldDeclarer<PlayerStatsController>& fields) {
    fields.Add("data", &PlayerStatsController::data).Required();
}

}  // namespace Ingame
