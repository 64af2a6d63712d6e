/*
 * Enters a camera in its engine's CameraSystem when it is enabled and answers main-camera lookups
 * from there, without searching the scene.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraSystem.h"

namespace engine {

void Camera::OnEnable() { CameraSystem::Of(GetEngine()).Register(*this); }

Camera* Camera::Main(const Scene& scene) {
    if (!scene.HasEngine()) return nullptr;
    // Looked up without creating it: the system is made at the latest by the first camera enabled.
    const auto* system = scene.GetEngine().GetSystem<CameraSystem>();
    return system ? system->MainCamera() : nullptr;
}

void Camera::DeclareFields(FieldDeclarer<Camera>& fields) {
    fields.Add("isMain", &Camera::isMain);
    fields.Add("fieldOfView", &Camera::fieldOfView).Range(1, 179);
    fields.Add("nearClip", &Camera::nearClip).Min(0.001);
    fields.Add("farClip", &Camera::farClip).Min(0.001);
    fields.Add("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
