#include "Ingame/CameraManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Guides.h"

namespace Ingame {

void CameraManager::ResetPrioritiesToZero() {
    if (levelOverviewCamera) levelOverviewCamera->SetPriority(OTHER_PRIORITY);
    for (const auto& camera : levelTransitionCameras) {
        if (camera) camera->SetPriority(OTHER_PRIORITY);
    }
}

void CameraManager::TransitToLevelOverview() {
    ResetPrioritiesToZero();
    if (levelOverviewCamera) levelOverviewCamera->SetPriority(CHOSEN_PRIORITY);
}

void CameraManager::TransitToCameraWithIndex(int index) {
    if (index < 0 || index >= static_cast<int>(levelTransitionCameras.size())) return;
    // A camera destroyed with its part of the level is skipped, as the reset skips it: the shown
    // camera stays as it was rather than every camera dropping to 0.
    const engine::Ref<engine::VirtualCamera>& chosen = levelTransitionCameras[static_cast<std::size_t>(index)];
    if (!chosen) return;
    ResetPrioritiesToZero();
    chosen->SetPriority(CHOSEN_PRIORITY);
}

void CameraManager::OnDrawGuides(engine::Guides& guides) {
    guides.SetColor(engine::ColorRGBA(0.24f, 0.0f, 0.55f, 1.0f), "cameras: the overview and the transitions");
    if (levelOverviewCamera) guides.DrawSphere(levelOverviewCamera->GetTransform().Position(), GIZMOS_SPHERE_RADIUS);
    for (const auto& camera : levelTransitionCameras) {
        if (camera) guides.DrawSphere(camera->GetTransform().Position(), GIZMOS_SPHERE_RADIUS);
    }
}

}  // namespace Ingame
