/*
 * Sizes and places a canvas over the screen and has its hierarchy laid out again when a setting
 * changes. The setters here store their value and call Relayout, which invalidates the layout,
 * refreshes the canvas and then the rectangles below it. Refresh takes its scale and centre from
 * ScaleFactor and ScreenArea, and LocalRect derives its size from the same two, so transform and
 * rectangle agree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::DeclareFields(FieldDeclarer<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::renderMode).EnumNames({"ScreenSpace", "WorldSpace"});
    fields.Add("sortingOrder", &Canvas::sortingOrder);
    fields.Add("referenceResolution", &Canvas::referenceResolution);
    fields.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0, 1);
    fields.Add("matchShortSide", &Canvas::matchShortSide);
    fields.Add("fitSafeArea", &Canvas::fitSafeArea);
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode = mode;
    Relayout();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution = resolution;
    Relayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = Clamp01(match);
    Relayout();
}

void Canvas::SetMatchShortSide(bool value) {
    matchShortSide = value;
    Relayout();
}

void Canvas::SetFitSafeArea(bool value) {
    fitSafeArea = value;
    Relayout();
}

// Invalidating comes first because Refresh returns early while the layout version it last applied
// is still current. The canvas goes before its children, which are placed within its rectangle.
void Canvas::Relayout() {
    RectTransform::InvalidateLayout();
    Refresh();
    RectTransform::RefreshChildrenOf(GetTransform());
}

Rect Canvas::ScreenArea() const {
    if (fitSafeArea) return Screen::SafeArea();
    return {{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
}

float Canvas::ScaleFactor() const {
    // One side at zero or below is enough to turn scaling off, which also keeps it out of the
    // divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Rect area = ScreenArea();
    // A 2400 × 1080 area against a 720 × 1280 reference gives 1080 / 720 = 1.5, and the same when
    // turned sideways.
    if (matchShortSide) {
        return std::min(area.size.x, area.size.y) / std::min(referenceResolution.x, referenceResolution.y);
    }
    // Blending in log space keeps the blend symmetric: half-way between x2 and x0.5 is x1.
    const float widthLog = std::log2(area.size.x / referenceResolution.x);
    const float heightLog = std::log2(area.size.y / referenceResolution.y);
    return std::exp2(LerpUnclamped(widthLog, heightLog, Clamp01(matchWidthOrHeight)));
}

bool Canvas::IsRoot() const {
    for (const SceneObject* o = GetSceneObject().ParentObject(); o; o = o->ParentObject()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Rect Canvas::LocalRect() const {
    if (IsScreenSpaceRoot()) {
        // At scale 1.5, a 2400 × 1080 area becomes 1600 × 720 units, with its corner at (-800,
        // -360).
        const Vec2 size = ScreenArea().size / ScaleFactor();
        return {size * -0.5f, size};
    }
    if (const auto* rect = GetComponent<RectTransform>()) return rect->LocalRect();
    return {};
}

void Canvas::Refresh() const {
    if (!IsScreenSpaceRoot()) return;
    const std::uint64_t version = RectTransform::LayoutVersion();
    if (_appliedVersion == version) return;
    _appliedVersion = version;
    Transform& transform = GetTransform();
    const float scale = ScaleFactor();
    const Vec2 center = ScreenArea().Center();
    transform.SetLocalPosition({center.x, center.y, 0.0f});
    transform.SetLocalRotation(Quat::Identity());
    transform.SetLocalScale({scale, scale, scale});
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    // The walk doesn't stop at the first canvas: each one higher up replaces the last, so the
    // topmost remains.
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

}  // namespace engine
