/*
 * Gathers a scene's guides and turns them into flat quads in framebuffer pixels. Each build starts
 * from empty guides and an empty list, then clips each segment in world space, projects it, scales
 * it and widens it.
 */
#include "engine/render/gl/ui/GuideOverlayDrawer.h"

#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/ui/GuideLines.h"

namespace engine::gl {

void GuideOverlayDrawer::Update(const KeyboardMouseInput& input) {
    if (input.GetKeyDown(KeyCode::F1)) _visible = !_visible;
}

void GuideOverlayDrawer::Build(Scene& scene, Vec2 screenSize, Vec2 drawableSize, Vec2 whiteUv, UiDrawList& list) {
    Build(scene, Camera::Main(scene), screenSize, drawableSize, whiteUv, list);
}

void GuideOverlayDrawer::Build(Scene& scene, const Camera* camera, Vec2 screenSize, Vec2 drawableSize, Vec2 whiteUv, UiDrawList& list) {
    list.Clear();
    _guides.Clear();
    if (!_visible) return;
    _guides.GatherFrom(scene);
    if (_toolGuides) _toolGuides(_guides);
    _guides.AddKey("F1", "show or hide these guides");
    for (const GuideKey& key : _aidKeys) _guides.AddKey(key.keys, key.action);
    // After the gathering, so the legend still has its entries and keys when there is no camera.
    if (!camera) return;
    std::vector<GuideSegment> segments;
    for (const GuideShape& shape : _guides.Shapes()) GuideLines::Append(shape, segments);

    const CameraProjection projection = CameraProjection::Of(*camera, screenSize);
    // Projection works in screen units, the list in framebuffer pixels: a screen 800 wide on a
    // drawable of 1600 scales x by 2. An empty screen scales by 1 instead of dividing by zero.
    const Vec2 toDrawable{screenSize.x > 0 ? drawableSize.x / screenSize.x : 1.0f, screenSize.y > 0 ? drawableSize.y / screenSize.y : 1.0f};
    const Vec2 uvs[4] = {whiteUv, whiteUv, whiteUv, whiteUv};
    // Slightly beyond the plane, so that rounding does not leave a clipped end in front of it.
    const float nearPlane = projection.NearClip() * 1.001f;
    for (GuideSegment s : segments) {
        // Clip at the near plane, so that a line passing beside the camera still shows its front part.
        const float da = projection.Depth(s.from);
        const float db = projection.Depth(s.to);
        if (da < nearPlane && db < nearPlane) continue;
        // With the plane at 0.1 and depths -0.9 and 1.1, `from` moves 1.0 / 2.0 = half of the way
        // to `to`. At most one end is clipped, since both being nearer was ruled out above, so the
        // divisor is never zero.
        if (da < nearPlane) s.from = s.from + (s.to - s.from) * ((nearPlane - da) / (db - da));
        if (db < nearPlane) s.to = s.to + (s.from - s.to) * ((nearPlane - db) / (da - db));
        const std::optional<Vec2> a = projection.WorldToScreen(s.from);
        const std::optional<Vec2> b = projection.WorldToScreen(s.to);
        if (!a || !b) continue;
        const Vec2 pa{a->x * toDrawable.x, a->y * toDrawable.y};
        const Vec2 pb{b->x * toDrawable.x, b->y * toDrawable.y};
        const Vec2 along = pb - pa;
        const float length = along.Magnitude();
        // A segment seen end-on has no direction to widen across, and its length is a divisor
        // below.
        if (length <= 0.0f) continue;
        // A perpendicular half a line width long: for along = (3, 4), length 5 and width 2, it is
        // (-4, 3) * 0.2 = (-0.8, 0.6), one pixel to each side.
        const Vec2 side = Vec2{-along.y, along.x} * (LINE_WIDTH * 0.5f / length);
        const Vec2 quad[4] = {pa - side, pb - side, pb + side, pa + side};
        list.AddQuad(quad, uvs, s.color);
    }
}

}  // namespace engine::gl
