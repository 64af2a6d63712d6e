/*
 * Keeps an enemy's hit points and reads everything else from the tuning, fetched through the
 * controller on each call. Creation finds the controller first, because the starting hit points
 * come through it.
 */
#include "Ingame/AI/AiStats.h"

#include <algorithm>
#include <cmath>

#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiBehaviourController.h"

namespace Ingame::AI {

const AiData* AiStats::Data() const { return _aiBehaviourController ? _aiBehaviourController->AiData() : nullptr; }

void AiStats::OnCreate() {
    _aiBehaviourController = GetComponent<AiBehaviourController>();
    const AiData* data = Data();
    _currentHp = data ? data->InitialHp() : 0.0f;
}

Ingame::ActorSide AiStats::ActorSide() const {
    const AiData* data = Data();
    return data ? data->ActorSide() : Ingame::ActorSide::Enemy;
}

float AiStats::CurrentDamage() const {
    const AiData* data = Data();
    return data ? data->MeleeDamage() : 0.0f;
}

void AiStats::TakeDamage(float amountOfDamage) {
    if (IsInvincible()) return;
    // Starting from 10, a hit of 9.5 leaves 0.5 and calls Die; the next hit returns here, so Die
    // is not repeated.
    if (_currentHp < 1.0f) return;  // already dead
    _currentHp -= std::fabs(amountOfDamage);
    if (_currentHp < 1.0f && _aiBehaviourController) _aiBehaviourController->Die();
}

void AiStats::Heal(float amountOfHp) {
    const AiData* data = Data();
    const float most = data ? data->InitialHp() : 0.0f;
    // With 100 initial and 95 current hit points, healing 10 gives 100, not 105.
    _currentHp = std::min(most, _currentHp + std::fabs(amountOfHp));
}

}  // namespace Ingame::AI
