/*
 * Keeps the list of enabled animators, which add and remove themselves, and steps each by the
 * scaled frame time, passing over those inactive or marked for destruction.
 */
#include "engine/ui/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(Engine& engine) { return engine.GetOrAddSystem<AnimatorSystem>(); }

// Registering twice has no effect, so an animator isn't advanced twice in one pass.
void AnimatorSystem::Register(Animator& animator) {
    const Ref<Animator> ref(&animator);
    if (std::find(_animators.begin(), _animators.end(), ref) == _animators.end()) _animators.push_back(ref);
}

void AnimatorSystem::Unregister(Animator& animator) { std::erase(_animators, Ref<Animator>(&animator)); }

void AnimatorSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    (void)unscaledDeltaTime;
    // By index: an animator's update runs no game code, but the list may still be appended to.
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        Animator* animator = _animators[i].Get();
        if (animator && animator->IsActiveAndEnabled() && !animator->IsMarkedForDestruction()) animator->Advance(deltaTime);
    }
    // Erased only after the loop, since erasing inside it would shift the indices and skip an
    // animator.
    std::erase_if(_animators, [](const Ref<Animator>& a) { return a.IsMissing(); });
}

void AnimatorSystem::OnComponentRemoved(Component& component) {
    if (auto* animator = dynamic_cast<Animator*>(&component)) Unregister(*animator);
}

}  // namespace engine
