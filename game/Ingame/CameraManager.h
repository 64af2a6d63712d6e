#pragma once
// Switches the level's virtual cameras: the chosen one gets the priority 10, every other camera it
// knows 0, and the main camera shows the highest priority. Level content (a button, an animation
// event) calls the two operations.
#include <vector>

#include "Support/MonoSingleton.h"
#include "engine/core/Object.h"
#include "engine/render/VirtualCamera.h"

namespace Ingame {

class CameraManager : public Support::MonoSingleton<CameraManager> {
public:
    static constexpr float GIZMOS_SPHERE_RADIUS = 0.5f;
    static constexpr int CHOSEN_PRIORITY = 10;
    static constexpr int OTHER_PRIORITY = 0;

    static void DeclareFields(engine::FieldDeclarer<CameraManager>& fields) {
        fields.Add("levelOverviewCamera", &CameraManager::levelOverviewCamera).Required();
        fields.Add("levelTransitionCameras", &CameraManager::levelTransitionCameras);
    }

    void TransitToLevelOverview();
    // Counted from 0; an index outside the list, or a camera that is gone, changes nothing.
    void TransitToCameraWithIndex(int index);

protected:
    void OnDrawGuides(engine::Guides& guides) override;

private:
    void ResetPrioritiesToZero();

    engine::Ref<engine::VirtualCamera> levelOverviewCamera;
    std::vector<engine::Ref<engine::VirtualCamera>> levelTransitionCameras;
};

}  // namespace Ingame
