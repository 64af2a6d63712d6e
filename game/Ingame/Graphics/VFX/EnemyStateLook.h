#pragma once
// Shows on an enemy what it is doing, so a player reads it at a glance: resting (walking its
// route, nobody seen), alerted (it has seen someone and has not fired yet) or in combat (it has
// fired). Each state has a look of its own, an object of the enemy shown while the enemy is in
// that state and hidden otherwise; the content gives the looks their shapes and colours.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Transform;
}

namespace Ingame::AI {
class AiCombatController;
}

namespace Ingame::Graphics::VFX {

enum class EnemyLookState { Resting = 0, Alerted = 1, InCombat = 2 };

class EnemyStateLook : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<EnemyStateLook>& fields) {
        fields.Add("restingLook", &EnemyStateLook::restingLook);
        fields.Add("alertedLook", &EnemyStateLook::alertedLook);
        fields.Add("combatLook", &EnemyStateLook::combatLook);
    }

    // The state the enemy is in now, read from its combat; resting without one.
    EnemyLookState CurrentState() const;
    // The state whose look shows (the frame follows the enemy; tests may call Refresh).
    EnemyLookState ShownState() const { return _shown; }
    // Shows the look of the current state, and hides the others.
    void Refresh();

protected:
    void OnCreate() override;
    // Every look is set once, whatever the content authored shown.
    void OnStart() override { Refresh(); }
    void OnFrame() override;

private:
    void Show(EnemyLookState state);

    // Each may be missing: that state then shows nothing of its own.
    engine::Ref<engine::Transform> restingLook;
    engine::Ref<engine::Transform> alertedLook;
    engine::Ref<engine::Transform> combatLook;

    engine::Ref<AI::AiCombatController> _combat;      // on the same object, found on creation
    EnemyLookState _shown = EnemyLookState::Resting;  // set with every look at start, then on each change
};

}  // namespace Ingame::Graphics::VFX
