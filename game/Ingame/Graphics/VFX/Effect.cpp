/*
 * Matches an effect against an occasion, times its self-destruction and corrects its authored
 * delay.
 */
#include "Ingame/Graphics/VFX/Effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace Ingame::Graphics::VFX {

bool Effect::PlaysOn(EffectType effectType) const {
    return std::find(effectTypes.begin(), effectTypes.end(), effectType) != effectTypes.end();
}

void Effect::OnStart() {
    if (isEffectDestroyedAfterSomeTime) StartRoutine(DestroyEffectRoutine());
}

void Effect::OnEdit() {
    // A comparison with NaN is false, so the negated test catches it; a plain `< 0.0f` would let
    // it through.
    if (!(timeAfterEffectWillBeDestroyed >= 0.0f)) timeAfterEffectWillBeDestroyed = 0.0f;
}

engine::Routine Effect::DestroyEffectRoutine() {
    co_await engine::WaitSeconds{timeAfterEffectWillBeDestroyed};
    engine::Destroy(GetSceneObject());
}

}  // namespace Ingame::Graphics::VFX
