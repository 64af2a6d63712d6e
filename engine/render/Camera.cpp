#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"

namespace engine {

void Camera::OnEnable() { CameraSystem::Of(GetEngine()).Register(*this); }

Camera* Camera::Main(const Scene& scene) {
    if (!scene.HasEngine()) return nullptr;
    const auto* system = scene.GetEngine().GetSystem<CameraSystem>();
    return system ? system->MainCamera() : nullptr;
}

}  // namespace engine
