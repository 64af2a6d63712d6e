#pragma once
// The level's registry of actors by side. Every actor registers at start; nothing unregisters.
// An actor whose object has been destroyed keeps its place in the lists but is left out of
// every answer. Sides are listed in the order in which each received its first actor.
#include <optional>
#include <utility>
#include <vector>

#include "Ingame/ActorSide.h"
#include "Ingame/ActorStats.h"
#include "Support/MonoSingleton.h"
#include "engine/core/Object.h"

namespace Ingame::AI {

class ActorManager : public Support::MonoSingleton<ActorManager> {
public:
    using Actors = std::vector<engine::Ref<ActorStats>>;

    // Files the actor under its side, once. A missing actor is ignored.
    void AddEnemy(engine::Ref<ActorStats> actorStats);
    // The present actors of the given sides, side by side in the order given (a side named twice
    // gives its actors twice). No array in, no array out.
    std::optional<Actors> GetActorsOfTypes(const std::optional<std::vector<ActorSide>>& actorSides) const;
    // The present actors of every side not among `actorSides`, by side in first-registration order.
    Actors GetOppositeActors(const std::vector<ActorSide>& actorSides) const;

private:
    // Side → its actors, in registration order; sides in the order they first appeared.
    std::vector<std::pair<ActorSide, Actors>> _actors;
};

}  // namespace Ingame::AI
