#pragma once
// A trigger volume of the level that changes the shown camera when the player's character enters
// it: the level's own way of calling the camera manager (a close view of the exit door as the
// player reaches it, say). Only the player's character counts; leaving changes nothing.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

class CameraSwitchZone : public engine::Component {
public:
    static constexpr int LEVEL_OVERVIEW = -1;

    static void DeclareFields(engine::FieldDeclarer<CameraSwitchZone>& fields) {
        fields.Add("cameraIndex", &CameraSwitchZone::cameraIndex).Min(LEVEL_OVERVIEW);
    }

    int CameraIndex() const { return cameraIndex; }

protected:
    // Makes the collider of its own object a trigger.
    void OnCreate() override;
    void OnTriggerEntry(engine::Collider& other) override;

private:
    // The transition camera shown on entry, counted from 0; LEVEL_OVERVIEW shows the overview.
    int cameraIndex = 0;
};

}  // namespace Ingame
