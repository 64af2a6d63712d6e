#include "Ingame/CameraSwitchZone.h"

#include "Ingame/AI/OwnTrigger.h"
#include "Ingame/CameraManager.h"
#include "Ingame/PlayerEventController.h"
#include "engine/physics/Collider.h"

namespace Ingame {

void CameraSwitchZone::OnCreate() { AI::MakeOwnColliderATrigger(*this); }

void CameraSwitchZone::OnTriggerEntry(engine::Collider& other) {
    // The player's body carries the hub; its hit volume and everything else do not.
    if (!other.GetComponent<PlayerEventController>()) return;
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    if (cameraIndex == LEVEL_OVERVIEW) {
        cameras->TransitToLevelOverview();
    } else {
        cameras->TransitToCameraWithIndex(cameraIndex);
    }
}

}  // namespace Ingame
