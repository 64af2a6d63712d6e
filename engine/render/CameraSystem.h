#pragma once
// Chooses what the main camera shows. After the frame's routines and tweens, the main camera takes
// the pose of the live virtual camera (highest priority, the latest enabled among equals) plus that
// camera's noise offset, and its field of view. Without a live virtual camera the main camera
// stays where it is.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Engine;
class VirtualCamera;

class CameraSystem : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Cameras;
    explicit CameraSystem(Engine& engine) : _engine(engine) {}
    static CameraSystem& Of(Engine& engine);

    // Called by a virtual camera when it is enabled; returns its activation order.
    std::uint64_t Register(VirtualCamera& camera);
    // Called by a camera when it is enabled.
    void Register(Camera& camera);
    // The first enabled camera marked main, in the order they were first enabled; null when none.
    Camera* MainCamera() const;
    // Every enabled camera, main or not, in the order they were first enabled.
    // `out` is cleared first (a caller that keeps it makes no new list per frame).
    void EnabledCameras(std::vector<Camera*>& out) const;
    // The virtual camera the main camera shows now; null when none is enabled.
    VirtualCamera* LiveCamera() const;
    // Moves the main camera to the live virtual camera (the frame does this; tests may too).
    void ApplyToMainCamera();

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void OnSceneChanged() override {
        _cameras.clear();
        _mainCandidates.clear();
    }

private:
    Engine& _engine;
    std::vector<Ref<VirtualCamera>> _cameras;
    std::vector<Ref<Camera>> _mainCandidates;
    std::uint64_t _nextActivation = 1;
};

}  // namespace engine
