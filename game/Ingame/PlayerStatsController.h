#pragma once
// The player's actor: health and dash charges. While invincible (dashing, or just after a charge
// was spent) the player hurts every hit volume it touches and ignores damage; otherwise the first
// damaging hit kills it, which ends the level as lost and destroys the player's object. The death
// shows before the lose screen comes up: the player's destruction effects burst where it was, the
// camera shakes (on OnDied) and a heavy haptic plays, all in the frame of the fatal hit.
#include <vector>

#include "engine/core/Event.h"
#include "Ingame/ActorStats.h"
#include "PlayerData.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

namespace AI {
class HitBox;
}

class PlayerStatsController : public ActorStats {
public:
    static constexpr int NUMBER_OF_REGENERATED_CHARGES_PER_TICK = 1;
    static constexpr int CHARGES_USED_TO_PERFORM_DASH = 1;
    // Seconds of scaled game time, counted from the moment a charge is spent.
    static constexpr float TIME_AFTER_DASH_WHEN_PLAYER_IS_INVINCIBLE = 0.2f;

    static void DeclareFields(engine::FieldDeclarer<PlayerStatsController>& fields);

    // The player's tuning; every other player part reaches it through the event hub.
    const PlayerData* Data() const { return data.Get(); }

    Ingame::ActorSide ActorSide() const override { return Ingame::ActorSide::Player; }
    float CurrentHp() const override { return _currentHp; }
    float CurrentDamage() const override { return data ? data->Damage() : 0.0f; }
    // While dashing or during the window after a spent charge.
    bool IsInvincible() const override;
    // Ignored while invincible, and once the level has ended other than by this player's death
    // (nothing may kill the player behind the win screen); health below 0 (strictly) is death.
    void TakeDamage(float amountOfDamage) override;
    // Up to the tuning's initial health.
    void Heal(float amountOfHp) override;

    int CurrentNumberOfCharges() const { return _currentNumberOfCharges; }
    // The number of charges has changed (spent or regenerated); the new number.
    engine::Event<PlayerStatsController, int> OnChargesChanged;
    // The player has died: raised once, before the level ends as lost and the object goes.
    engine::Event<PlayerStatsController> OnDied;
    // The test the dash makes before it starts.
    bool IsAbleToDash() const;

    // Spends |n| charges (never below 0) and opens an invincibility window, in which the hit
    // volumes the player touches already are struck at once; nothing while no charge is left or
    // charges are not used.
    void UseCharges(int numberOfChargesToUse);
    // Adds |n| charges up to the initial number, and shows the count also when it did not change.
    void RegenerateDashingCharge(int numberOfChargesToRegenerate);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // A touched hit volume takes the player's damage while the player is invincible.
    void OnTriggerEntry(engine::Collider& other) override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    void HandleDashPerformed(engine::Vec3 dashingDirection);
    bool SpendsCharges() const;
    // A new invincibility window (a dash, a spent charge): every hit volume may be struck once
    // more, and those touched already are struck now. Their overlap began earlier, so no trigger
    // entry will tell of it; and struck now, a dying enemy is gone before the next physics step,
    // so its body does not stop the dash.
    void OpenStrikeWindow();
    // Deals the player's damage to the volume's actor, with a haptic, unless this window struck
    // it already: the body and the hit volume of the player entering it are one touch.
    void Strike(const AI::HitBox& hitBox);
    void Die();
    // The burst, OnDied and the haptic; once, for the first fatal hit of the frame.
    void PlayDeathEffects();
    // Shows the charge count on the charge row of the user interface.
    void ShowCharges() const;
    // Sets the count and tells OnChargesChanged when it differs.
    void SetCharges(int count);
    // One charge every chargeRegenerationTime from the start of the level, spent or not.
    engine::Routine RegenerateChargesRoutine();

    engine::AssetRef<PlayerData> data;

    float _currentHp = 0.0f;  // not taken from the tuning: the first damaging hit is fatal
    bool _isAlive = true;     // death destroys the object instead of clearing this
    bool _hasDied = false;    // Die ran: the level ended by this death, and hits of its frame still count
    bool _isInvincible = false;
    int _currentNumberOfCharges = 0;
    std::vector<engine::Ref<const AI::HitBox>> _struckHitBoxes;  // in the current window
};

}  // namespace Ingame
