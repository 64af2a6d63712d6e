#pragma once
// The rest state of a shooting enemy: it walks its patrol route and waits for a sighting, which
// plays the detection effects and starts combat. Creating one (re)starts the patrol.
#include "Ingame/AI/State.h"

namespace Ingame::AI {

class ShootingEnemyRestStage : public State {
public:
    explicit ShootingEnemyRestStage(Context& context);

    // Detection effects, then a combat state against `actorStats`; the patrol goes on.
    std::unique_ptr<State> HandleSpotEnemy(ActorStats& actorStats) override;
    std::unique_ptr<State> HandleTakeDamage() override { return nullptr; }
    std::unique_ptr<State> HandleEnterRest() override { return nullptr; }
    // Stops the patrol (and with it every movement), then destroys the enemy.
    std::unique_ptr<State> HandleDeath() override;
};

}  // namespace Ingame::AI
