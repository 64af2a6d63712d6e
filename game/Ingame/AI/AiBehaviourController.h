#pragma once
// The enemy's composition root: it holds the enemy's tuning, finds the enemy's other parts when
// it is created, builds the enemy's state machine at start and hands sightings, damage, rest and
// death to it.
#include <memory>

#include "Ingame/AI/AiData.h"
#include "Ingame/AI/ComponentInterfaceRef.h"
#include "Ingame/AI/ICombatable.h"
#include "Ingame/AI/IMovable.h"
#include "Ingame/AI/IPatrolable.h"
#include "Ingame/ActorStats.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Graphics::VFX {
class EffectsManager;
}

namespace Ingame::AI {

class Context;

class AiBehaviourController : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<AiBehaviourController>& fields);

    AiBehaviourController();
    ~AiBehaviourController() override;

    // Each is null when missing (the tuning not set, the companion not on the object or gone).
    const AI::AiData* AiData() const { return aiData.Get(); }
    IMovable* AiMovementController() const { return _aiMovementController.Get(); }
    IPatrolable* AiPatrolController() const { return _aiPatrolController.Get(); }
    ICombatable* AiCombatController() const { return _aiCombatController.Get(); }
    ActorStats* AiActorStats() const { return _aiActorStats.Get(); }
    Graphics::VFX::EffectsManager* EffectsManager() const { return _effectsManager.Get(); }

    // The enemy has noticed a hostile actor (from its sight).
    void SpotEnemy(ActorStats& actorStats);
    void TakeDamage();
    void EnterRest();
    // From the enemy's actor record when its hit points fall below 1.
    void Die();
    // Plays the destruction effects and destroys the enemy's object (from the states' death
    // handlers).
    void DestroyActor();

    // The forwarding operations above reach the state machine only once this controller has
    // started. Before that a sighting, damage or rest is dropped, and a death is kept and carried
    // out as soon as the state machine exists, so that an enemy hit in the frame it was made
    // still dies rather than living on with no hit points.

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::AssetRef<AI::AiData> aiData;

    ComponentInterfaceRef<IMovable> _aiMovementController;
    ComponentInterfaceRef<IPatrolable> _aiPatrolController;
    ComponentInterfaceRef<ICombatable> _aiCombatController;
    engine::Ref<ActorStats> _aiActorStats;
    engine::Ref<Graphics::VFX::EffectsManager> _effectsManager;  // may be absent
    std::unique_ptr<Context> _context;                           // from start on; none for an unknown type
    bool _deathPending = false;                                  // Die() came before the state machine
};

}  // namespace Ingame::AI
