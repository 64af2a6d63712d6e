#pragma once
// A module that takes part in the frame (physics, pointer input, tweens, animators, drawing).
// The engine calls these in the frame order; every one has an empty default.
namespace engine {

class Component;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Physics: one fixed step of `step` seconds, after every component's OnPhysicsStep.
    virtual void FixedStep(float step) { (void)step; }
    // Queued input reaches its receivers.
    virtual void DeliverInput() {}
    // Tweens and animators, after the routine pass; scaled and real frame time.
    virtual void Advance(float deltaTime, float unscaledDeltaTime) { (void)deltaTime; (void)unscaledDeltaTime; }
    // Drawing (a window only); before the GUI pass.
    virtual void Draw() {}
    // A component is about to be freed: forget everything that points at it.
    virtual void OnComponentRemoved(Component& component) { (void)component; }
    // The active scene was replaced.
    virtual void OnSceneChanged() {}
};

}  // namespace engine
