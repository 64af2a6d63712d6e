#pragma once
// Everything in a level that can be hurt: the player's character and every enemy. An actor
// reports its side, health, contact damage and invincibility, takes damage and healing, and
// registers with the level's actor registry at start.
#include "Ingame/ActorSide.h"
#include "engine/core/Component.h"

namespace Ingame {

class ActorStats : public engine::Component {
public:
    // The side this actor belongs to.
    virtual Ingame::ActorSide ActorSide() const = 0;
    virtual float CurrentHp() const = 0;
    // Damage this actor deals on contact.
    virtual float CurrentDamage() const = 0;
    // While true, damage is ignored and bullets that touch the actor are sent back.
    virtual bool IsInvincible() const = 0;
    // Implementations use the absolute value of the amount.
    virtual void TakeDamage(float amountOfDamage) = 0;
    // Up to a maximum; implementations use the absolute value of the amount.
    virtual void Heal(float amountOfHp) = 0;

protected:
    ActorStats() = default;
    // Registers with the actor registry. Derived classes with their own start work run this first.
    void OnStart() override;
};

}  // namespace Ingame
