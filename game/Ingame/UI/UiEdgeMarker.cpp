#include "Ingame/UI/UiEdgeMarker.h"

#include <algorithm>
#include <cmath>

#include "Ingame/ExitDoor.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"

namespace Ingame::UI {

namespace {
// Arrows for the eight directions, anticlockwise from the right.
constexpr const char* ARROWS[8] = {"\u2192", "\u2197", "\u2191", "\u2196", "\u2190", "\u2199", "\u2193", "\u2198"};
constexpr float PI = 3.14159265358979f;
}  // namespace

void UiEdgeMarker::DeclareFields(engine::FieldDeclarer<UiEdgeMarker>& fields) {
    fields.Add("target", &UiEdgeMarker::target);
    fields.Add("targetOffset", &UiEdgeMarker::targetOffset);
    fields.Add("label", &UiEdgeMarker::label);
    fields.Add("text", &UiEdgeMarker::text);
    fields.Add("edgeMargin", &UiEdgeMarker::edgeMargin).Min(0);
}

void UiEdgeMarker::OnStart() {
    _rect = GetComponent<engine::RectTransform>();
    _group = GetComponent<engine::CanvasGroup>();
    if (!target) {
        for (engine::Component* component : GetSceneObject().GetScene().AllComponents()) {
            if (dynamic_cast<ExitDoor*>(component)) {
                target = &component->GetTransform();
                break;
            }
        }
    }
    Place();
}

void UiEdgeMarker::Place() {
    const engine::Camera* camera = engine::Camera::Main(GetSceneObject().GetScene());
    const engine::Canvas* canvas = engine::Canvas::RootOf(GetSceneObject());
    if (!target || !camera || !canvas || !_rect) {
        Show(-1);
        return;
    }
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // Through the live virtual camera where there is one: the main camera takes its pose only
    // after the frame's components have run, and the framing moved it in this frame already.
    engine::CameraProjection projection = engine::CameraProjection::Of(*camera, screen);
    if (const engine::VirtualCamera* live = engine::CameraSystem::Of(GetEngine()).LiveCamera()) {
        const engine::Transform& pose = live->GetTransform();
        projection = {pose.Position(), pose.Rotation(), live->FieldOfView(), camera->NearClip(), screen};
    }
    const auto projected = projection.WorldToScreen(target->Position() + targetOffset);
    const float scale = canvas->ScaleFactor();
    // The marker's centre keeps half its size and the margin away from every edge.
    const engine::Vec2 inset = (_rect->Size() * 0.5f + engine::Vec2{edgeMargin, edgeMargin}) * scale;
    const engine::Vec2 center = screen * 0.5f;
    const engine::Vec2 half{std::max(center.x - inset.x, 1.0f), std::max(center.y - inset.y, 1.0f)};
    // Behind the camera counts as off the screen, straight down (it never happens in a level
    // played in its plane, but the marker must not mirror).
    const engine::Vec2 offset = projected ? *projected - center : engine::Vec2{0.0f, -screen.y};
    const bool onScreen = projected && std::fabs(offset.x) <= center.x && std::fabs(offset.y) <= center.y;
    if (onScreen) {
        Show(-1);
        return;
    }
    // Along the line towards the target, stopped at the inset rectangle.
    const float reach =
        std::min(offset.x != 0.0f ? half.x / std::fabs(offset.x) : 1e9f, offset.y != 0.0f ? half.y / std::fabs(offset.y) : 1e9f);
    const engine::Vec2 place = offset * std::min(reach, 1.0f);
    _rect->SetAnchorMin({0.5f, 0.5f});
    _rect->SetAnchorMax({0.5f, 0.5f});
    _rect->SetAnchoredPosition(place / scale);
    const float angle = std::atan2(offset.y, offset.x);
    const int direction = static_cast<int>(std::lround(angle / (PI / 4.0f)) + 8) % 8;
    Show(direction);
}

void UiEdgeMarker::Show(int direction) {
    if (direction == _direction) return;
    _direction = direction;
    if (_group) _group->SetAlpha(direction < 0 ? 0.0f : 1.0f);
    if (label && direction >= 0) {
        // The arrow on the side it points to, so that the text never runs off the screen.
        const bool arrowFirst = direction >= 3 && direction <= 5;
        const std::string arrow = ARROWS[direction];
        label->SetText(arrowFirst ? arrow + " " + text : text + " " + arrow);
    }
}

}  // namespace Ingame::UI
