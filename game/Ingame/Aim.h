#pragma once
// The aim point: a scene object that the drag steps move away from the aiming origin, scaled by
// the aim sensitivity and kept within the maximum dash distance, and that returns to its rest
// position one frame after each release (at once when the touch is cancelled, since no dash reads
// it then). Each move is announced through the player's event hub.
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace Ingame {

class Aim : public engine::Component {
public:
    static constexpr float MIN_SENSITIVITY = 0.0f;
    static constexpr float MAX_SENSITIVITY = 10.0f;

    static void DeclareFields(engine::FieldDeclarer<Aim>& fields);

    float Sensitivity() const { return sensitivity; }
    // The layers the obstacle test sees: all but "Ignore Raycast" and "Ignore Collision With Player".
    unsigned IgnoreRaycastLayers() const { return _ignoreRaycastLayers; }
    // Local to the aiming origin.
    engine::Vec3 InitialLocalPosition() const { return _initialLocalPosition; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // Keeps the aim line on the origin and the aim point.
    void OnFrame() override;
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    // One drag step; the pointer's movement in screen pixels since its previous event.
    void Move(engine::Vec2 movingDirection);
    void ResetLocalPosition(engine::Vec2 releasePosition);
    void ReturnToRest(engine::Vec2 cancelPosition);
    void SetSensitivity(float value) { sensitivity = value; }
    // Pulls the aim point back to the first obstacle between it and the origin.
    void StayInFrontOfObstacles();

    engine::Ref<engine::LineRenderer> lineRenderer;  // may be missing: then no line is drawn
    engine::Ref<engine::Transform> aimingOrigin;     // required
    bool obstaclesPreventAiming = true;
    bool isSaveLoadSystemIgnored = false;  // start from `sensitivity` as authored, not the save
    float sensitivity = 5.0f;              // replaced at start and by every saved change

    unsigned _ignoreRaycastLayers = 0;
    engine::Vec3 _initialLocalPosition;  // the rest position, recorded on creation
};

}  // namespace Ingame
