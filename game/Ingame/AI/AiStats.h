#pragma once
// The enemy's actor record: hit points from its tuning, its side and melee damage, and the test
// that turns damage into death. Never invincible. Registers with the actor registry at start.
#include "Ingame/ActorStats.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class AiBehaviourController;
class AiData;

class AiStats : public ActorStats {
public:
    // The tuning's side (Enemy without tuning).
    Ingame::ActorSide ActorSide() const override;
    float CurrentHp() const override { return _currentHp; }
    // The tuning's melee damage.
    float CurrentDamage() const override;
    bool IsInvincible() const override { return false; }
    // Ignored once dead (below 1 hit point); the fall below 1 calls the controller's Die once.
    void TakeDamage(float amountOfDamage) override;
    // Up to the tuning's initial hit points.
    void Heal(float amountOfHp) override;

protected:
    void OnCreate() override;

private:
    const AiData* Data() const;  // null without the controller or its tuning

    engine::Ref<AiBehaviourController> _aiBehaviourController;
    float _currentHp = 0.0f;
};

}  // namespace Ingame::AI
