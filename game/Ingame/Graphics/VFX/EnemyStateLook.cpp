/*
 * Derives one of three states from the enemy's combat controller on each frame and, when it
 * differs from the one shown, switches three look objects so that only the matching one is active.
 */
#include "Ingame/Graphics/VFX/EnemyStateLook.h"

#include "Ingame/AI/AiCombatController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Ingame::Graphics::VFX {

namespace {

void SetShown(engine::Transform* look, bool shown) {
    // Compares first, so SetActive is called only on a real change; a missing look is ignored.
    if (look != nullptr && look->GetSceneObject().ActiveSelf() != shown) look->GetSceneObject().SetActive(shown);
}
}  // namespace

void EnemyStateLook::OnCreate() { _combat = GetComponent<AI::AiCombatController>(); }

EnemyLookState EnemyStateLook::CurrentState() const {
    const AI::AiCombatController* combat = _combat.Get();
    // Tested before the shots, so an enemy out of combat rests whatever its count; in combat, 0
    // shots means Alerted and 1 means InCombat.
    if (combat == nullptr || !combat->IsInCombat()) return EnemyLookState::Resting;
    return combat->ShotsFired() > 0 ? EnemyLookState::InCombat : EnemyLookState::Alerted;
}

void EnemyStateLook::OnFrame() {
    // Checked every frame but changed only on a change of state: a read of two fields.
    if (CurrentState() != _shown) Refresh();
}

void EnemyStateLook::Refresh() { Show(CurrentState()); }

void EnemyStateLook::Show(EnemyLookState state) {
    _shown = state;
    SetShown(restingLook.Get(), state == EnemyLookState::Resting);
    SetShown(alertedLook.Get(), state == EnemyLookState::Alerted);
    SetShown(combatLook.Get(), state == EnemyLookState::InCombat);
}

}  // namespace Ingame::Graphics::VFX
