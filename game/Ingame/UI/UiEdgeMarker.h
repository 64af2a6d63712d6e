#pragma once
// Points to a thing of the level that the camera does not show (the exit door, on a screen too
// narrow for the whole level): while the thing is off the screen the marker shows at the edge of
// the screen, on the line from the screen's centre towards it, with an arrow that points its way;
// while it is on the screen the marker is hidden.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class RichTextLabel;
class Transform;
}  // namespace engine

namespace Ingame::UI {

class UiEdgeMarker : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<UiEdgeMarker>& fields);

    // Where the marker points from its place on the edge: one of eight directions, 0 = right,
    // counted anticlockwise; -1 while hidden.
    int Direction() const { return _direction; }
    // Follows the target through the main camera at once (the frame does this; tests may too).
    void Place();

protected:
    void OnStart() override;
    void OnFrame() override { Place(); }

private:
    void Show(int direction);

    engine::Ref<engine::Transform> target;        // may be missing: then the level's exit door
    engine::Vec3 targetOffset{0.0f, 1.2f, 0.0f};  // the point of the target looked at
    engine::Ref<engine::RichTextLabel> label;     // may be missing: then no text is written
    std::string text = "EXIT";
    float edgeMargin = 16.0f;  // canvas units between the marker and the screen's edge

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::CanvasGroup> _group;
    int _direction = -2;  // not placed yet
};

}  // namespace Ingame::UI
