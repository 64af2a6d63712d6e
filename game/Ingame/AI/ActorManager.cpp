/*
 * Keeps one list of actors per side and answers queries with new lists, leaving out destroyed
 * actors as it copies. The stored lists are never pruned.
 */
#include "Ingame/AI/ActorManager.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

namespace {
void AppendPresent(const ActorManager::Actors& from, ActorManager::Actors& to) {
    for (const engine::Ref<ActorStats>& actor : from) {
        if (!actor.IsMissing()) to.push_back(actor);
    }
}
}  // namespace

void ActorManager::AddEnemy(engine::Ref<ActorStats> actorStats) {
    ActorStats* actor = actorStats.Get();
    if (!actor) return;
    // The side is read once, here; an actor whose side changes later stays filed under the old
    // one.
    const ActorSide side = actor->ActorSide();
    auto entry = std::find_if(_actors.begin(), _actors.end(), [side](const auto& e) { return e.first == side; });
    if (entry == _actors.end()) {
        _actors.emplace_back(side, Actors{actorStats});
        return;
    }
    // Makes a repeated registration harmless, as a second entry would double the actor in every
    // answer.
    if (std::find(entry->second.begin(), entry->second.end(), actorStats) == entry->second.end()) {
        entry->second.push_back(actorStats);
    }
}

std::optional<ActorManager::Actors> ActorManager::GetActorsOfTypes(const std::optional<std::vector<ActorSide>>& actorSides) const {
    // No list differs from an empty one, which gives an empty result.
    if (!actorSides) return std::nullopt;
    Actors result;
    for (const ActorSide side : *actorSides) {
        auto entry = std::find_if(_actors.begin(), _actors.end(), [side](const auto& e) { return e.first == side; });
        if (entry != _actors.end()) AppendPresent(entry->second, result);
    }
    return result;
}

ActorManager::Actors ActorManager::GetOppositeActors(const std::vector<ActorSide>& actorSides) const {
    Actors result;
    for (const auto& [side, actors] : _actors) {
        // With no sides given, every side counts as opposite and all present actors are returned.
        if (std::find(actorSides.begin(), actorSides.end(), side) == actorSides.end()) AppendPresent(actors, result);
    }
    return result;
}

}  // namespace Ingame::AI
