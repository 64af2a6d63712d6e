#pragma once
// An enemy's fighting: once in combat it fires a bullet at its target after every pause, for as
// long as it stays in combat and the level has not ended; an enemy that respects barriers fires
// only when a ray from it meets the target first. Its bullets pass through the enemy itself and
// through its friends. In combat it also hurts the player by touch.
//
// Bullets come from the scene's pool when there is one (made at start for the enemy's bullet
// template, shared by every enemy that fires it), so that a shot makes no new object; without a
// pool manager each shot instantiates its bullet.
#include <vector>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/ICombatable.h"
#include "Ingame/ActorStats.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class AiCombatController : public engine::Component, public ICombatable {
public:
    static void DeclareFields(engine::FieldDeclarer<AiCombatController>& fields) {
        fields.Add("bulletPoolSize", &AiCombatController::bulletPoolSize).Min(0);
    }

    // Starts another stream of shots at `actorStats`; streams started earlier keep running, each
    // with its own target and its own timing.
    void Attack(ActorStats* actorStats) override;
    // Every stream ends at its next step; a pause under way runs out first, without a shot.
    void StopCombat() override;
    bool IsInCombat() const { return _isInCombat; }
    // Bullets fired since the enemy was made: none yet while it is only alerted.
    int ShotsFired() const { return _shotsFired; }

protected:
    void OnCreate() override;
    // Fixes the friends the bullets pass through, and makes the bullet pool.
    void OnStart() override;
    // In combat, the player's hit volume touching the enemy takes the melee damage.
    void OnTriggerEntry(engine::Collider& other) override;
    void OnEdit() override;

private:
    const AiData* Data() const;
    // Ends by itself once the level has ended, won or lost.
    engine::Routine ShootingRoutine(engine::Ref<ActorStats> target);
    static bool LevelHasEnded();
    // A ray from the enemy towards the target meets the target's own collider first.
    bool HasLineOfFireTo(const ActorStats& target) const;
    void Fire(const ActorStats& target);

    int bulletPoolSize = 8;  // copies made when this enemy's bullet template has no pool yet

    engine::Ref<AiBehaviourController> _aiBehaviourController;
    bool _isInCombat = false;
    int _shotsFired = 0;
    // Holds only its duration, so every stream can wait on it at once: each routine keeps its
    // own resume time.
    engine::WaitForSecondsObject _pause{0.0f};
    std::vector<engine::Ref<ActorStats>> _ignoreActorsForBullet;
};

}  // namespace Ingame::AI
