#pragma once
// The enemy's fighting part, as its state machine sees it: start a stream of shots at an actor,
// and stop every stream.
#include "Ingame/ActorStats.h"

namespace Ingame::AI {

class ICombatable {
public:
    virtual ~ICombatable() = default;
    // Starts another stream of shots at `actorStats`; streams started earlier keep running.
    virtual void Attack(ActorStats* actorStats) = 0;
    // Every stream ends at its next step.
    virtual void StopCombat() = 0;

protected:
    ICombatable() = default;
    ICombatable(const ICombatable&) = default;
    ICombatable& operator=(const ICombatable&) = default;
};

}  // namespace Ingame::AI
