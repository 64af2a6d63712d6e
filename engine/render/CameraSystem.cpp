/*
 * Keeps references to the cameras and virtual cameras that registered on being enabled, and picks
 * among them when asked. Entries stay listed after a disable, so each query passes over those that
 * are disabled or marked for destruction. Advance then puts the chosen virtual camera's view on
 * the main camera.
 */
#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Missing entries are dropped at each registration, so the list does not fill up with
    // destroyed objects. An item already listed keeps its place, which is what keeps the order
    // that of first enabling.
    std::erase_if(list, [](const Ref<T>& r) { return r.IsMissing(); });
    const Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}
}  // namespace

CameraSystem& CameraSystem::Of(Engine& engine) { return engine.GetOrAddSystem<CameraSystem>(); }

std::uint64_t CameraSystem::Register(VirtualCamera& camera) {
    AddOnce(_cameras, camera);
    // A fresh number even when the camera was already listed, so that enabling it again makes it
    // the latest among equal priorities.
    return _nextActivation++;
}

void CameraSystem::Register(Camera& camera) { AddOnce(_mainCandidates, camera); }

Camera* CameraSystem::MainCamera() const {
    for (const Ref<Camera>& ref : _mainCandidates) {
        Camera* camera = ref.Get();
        if (camera && camera->IsMain() && camera->IsActiveAndEnabled() && !camera->IsMarkedForDestruction()) return camera;
    }
    return nullptr;
}

void CameraSystem::EnabledCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (const Ref<Camera>& ref : _mainCandidates) {
        Camera* camera = ref.Get();
        if (camera && camera->IsActiveAndEnabled() && !camera->IsMarkedForDestruction()) out.push_back(camera);
    }
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* live = nullptr;
    for (const Ref<VirtualCamera>& ref : _cameras) {
        VirtualCamera* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled() || camera->IsMarkedForDestruction()) continue;
        // With priorities 10, 10 and 5 activated as 1, 3 and 4, the second wins: activation order
        // counts only between equal priorities.
        if (!live || camera->Priority() > live->Priority() ||
            (camera->Priority() == live->Priority() && camera->ActivationOrder() > live->ActivationOrder())) {
            live = camera;
        }
    }
    return live;
}

void CameraSystem::ApplyToMainCamera() {
    VirtualCamera* live = LiveCamera();
    Camera* main = MainCamera();
    if (!live || !main) return;
    const Transform& from = live->GetTransform();
    Vec3 position = from.Position();
    if (const CameraNoise* noise = live->Noise(); noise && noise->IsActiveAndEnabled()) {
        // Rotated so that the shake follows the view's own axes. Only the local copy is moved, so
        // offsets do not add up from frame to frame.
        position = position + from.Rotation() * noise->OffsetAt(Time::UnscaledTimeSinceStart());
    }
    main->GetTransform().SetPosition(position);
    main->GetTransform().SetRotation(from.Rotation());
    main->SetFieldOfView(live->FieldOfView());
}

void CameraSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    (void)deltaTime;
    (void)unscaledDeltaTime;
    if (!_cameras.empty()) ApplyToMainCamera();
}

}  // namespace engine
