/*
 * Sizes and places a canvas: a screen-space root is scaled to the screen against its reference
 * resolution, while others take the rectangle of their RectTransform. The setters share one order:
 * store the value, invalidate the layout, refresh this canvas, then its children. Refresh does
 * nothing while the layout version is the one it last applied, so the invalidation has to come
 * before it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
const TypeRegistration<Canvas> registration{"Engine.UI.Canvas"};
}

void Canvas::DeclareFields(FieldDeclarer<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::renderMode).EnumNames({"ScreenSpace", "WorldSpace"});
    fields.Add("sortingOrder", &Canvas::sortingOrder);
    fields.Add("referenceResolution", &Canvas::referenceResolution);
    fields.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0, 1);
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode = mode;
    RectTransform::InvalidateLayout();
    Refresh();
    RectTransform::RefreshChildrenOf(GetTransform());
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    referenceResolution = resolution;
    RectTransform::InvalidateLayout();
    Refresh();
    RectTransform::RefreshChildrenOf(GetTransform());
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = Clamp01(match);
    RectTransform::InvalidateLayout();
    Refresh();
    RectTransform::RefreshChildrenOf(GetTransform());
}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space keeps the blend symmetric: half-way between x2 and x0.5 is x1.
    const float widthLog = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    // A screen twice the reference width and equal in height gives logs of 1 and 0; a match of 0.5
    // blends them to 0.5, a scale of about 1.41.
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
        const float scale = ScaleFactor();
        // In canvas units with the origin at the centre: a 3840 x 2160 screen at scale 2 gives a
        // size of 1920 x 1080 starting at (-960, -540).
        const Vec2 size{static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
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
    // Puts the origin at mid-screen to match the centred LocalRect: on a 3840 wide screen at scale
    // 2 the left edge lands at 1920 - 960 * 2 = 0.
    transform.SetLocalPosition({static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f});
    transform.SetLocalRotation(Quat::Identity());
    transform.SetLocalScale({scale, scale, scale});
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        // Keeps walking after a match, so the outermost canvas wins; the result is null when
        // neither the object nor its ancestors have one.
        if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

}  // namespace engine
