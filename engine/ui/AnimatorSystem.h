#pragma once
// Advances every active animator once a frame, in scaled game time, after the frame's routines.
// Added to the engine by the first animator that needs it.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Engine;

class AnimatorSystem : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Animators;
    // The engine's animator system, added on first use.
    static AnimatorSystem& Of(Engine& engine);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t Count() const { return _animators.size(); }

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void OnComponentRemoved(Component& component) override;

private:
    std::vector<Ref<Animator>> _animators;
};

}  // namespace engine
