#pragma once
// Frames the level for the screen's shape from the virtual camera on its own object: the whole
// play area where the screen allows it, else the player's character followed with a dead zone
// and a look-ahead towards the aim point, kept inside the play area. The play area is authored;
// left empty (min = max), it is the bounds of the level's fixed geometry. Only this camera moves:
// the camera manager's switch to another camera (the exit's close view) shows that camera as it
// was authored.
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/PlayAreaFraming.h"

namespace engine {
class VirtualCamera;
}

namespace Ingame {

class CameraFraming : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<CameraFraming>& fields);

    // The area framed now (the authored one, or the geometry's bounds found at start).
    const engine::PlayArea& Area() const { return _area; }
    engine::FramingSettings Settings() const;
    // Lays the camera out for the current screen at once (the frame does this; tests may too).
    void Frame();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override { Frame(); }
    void OnDrawGuides(engine::Guides& guides) override;

private:
    void Aimed(engine::Vec3 aimPosition);
    void AimEnded(engine::Vec3) { _aiming = false; }
    void AimCancelled() { _aiming = false; }
    engine::PlayArea GeometryBounds() const;

    engine::Vec2 playAreaMin;
    engine::Vec2 playAreaMax;
    float minVisibleWidth = 12.0f;
    engine::Vec2 deadZone{0.25f, 0.25f};
    float lookAhead = 0.5f;  // share of the way from the character to the aim point looked at
    float margin = 1.5f;

    engine::Connections _subscriptions;  // ended on destruction
    engine::PlayArea _area;
    engine::Vec3 _authoredPosition;
    engine::Vec2 _center;
    bool _placed = false;  // the first framing snaps to the character instead of following
    bool _aiming = false;
    engine::Vec3 _aimPosition;
};

}  // namespace Ingame
