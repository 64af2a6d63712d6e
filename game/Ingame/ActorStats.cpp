#include "Ingame/ActorStats.h"

#include "Ingame/AI/ActorManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

namespace {
// Abstract: registered for its name, so that references to actors name a known type.
}  // namespace

void ActorStats::OnStart() {
    if (AI::ActorManager* manager = AI::ActorManager::Instance()) {
        manager->AddEnemy(this);
        return;
    }
    // Level scenes always hold a registry; without one, enemies would not know their friends.
    engine::Log::Warning("Actor '" + Name() + "' couldn't register: the scene has no ActorManager");
}

}  // namespace Ingame
