#pragma once
// The combat state of a shooting enemy: creating one starts shooting at the actor it was made
// for. Further sightings change nothing; only a return to rest or death leaves it.
#include "Ingame/AI/State.h"

namespace Ingame::AI {

class ShootingEnemyCombatState : public State {
public:
    // The target is handed to the combat component and not kept here.
    ShootingEnemyCombatState(ActorStats& actorToAttack, Context& context);

    std::unique_ptr<State> HandleSpotEnemy(ActorStats& actorStats) override;
    std::unique_ptr<State> HandleTakeDamage() override { return nullptr; }
    // A new rest state: the patrol goes on with its next point; the shooting is not stopped.
    std::unique_ptr<State> HandleEnterRest() override;
    // Stops the shooting, then destroys the enemy.
    std::unique_ptr<State> HandleDeath() override;
};

}  // namespace Ingame::AI
