/*
 * Collects the scene's visible graphics into a sorted item list, then walks it and turns each into
 * textured polygons: an image through its fill shape, a label through a cached layout whose glyphs
 * are looked up in the atlas. Either atlas may change during the walk, so drawing reports whether
 * the texture coordinates listed earlier still hold, and the walk is repeated if they do not.
 * Items are bare pointers into the scene, collected afresh by each Build. Layouts are kept between
 * frames, in label units, so a change of scale alone does not invalidate them.
 */
#include "engine/render/gl/ui/UiSceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/ui/ElementToPixels.h"
#include "engine/render/gl/ui/ImageFillShape.h"
#include "engine/render/gl/ui/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace engine::gl {

namespace {

// Exactly the same rectangle: a layout is reused only for the box it was made in.
bool SameBox(const Rect& a, const Rect& b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.size.x == b.size.x && a.size.y == b.size.y;
}

// The point at (u, v) of a quad given by its four corners (bilinear, exact for the parallelograms
// a screen-space element makes, close enough for a projected one).
Vec2 At(const Vec2 (&corners)[4], Vec2 uv) {
    // Interpolates along the bottom and top edges, then between them: for corners (0, 0), (10, 0),
    // (10, 20), (0, 20), the uv (0.5, 0.25) gives (5, 0) and (5, 20), hence (5, 5).
    const Vec2 bottom = corners[0] + (corners[1] - corners[0]) * uv.x;
    const Vec2 top = corners[3] + (corners[2] - corners[3]) * uv.x;
    return bottom + (top - bottom) * uv.y;
}

// Returns the corners as lower-left, lower-right, upper-right, upper-left, the order that At and
// AddQuad expect.
std::optional<std::array<Vec2, 4>> Corners(const ElementToPixels& toPixels, const Rect& local) {
    const Vec2 max = local.Max();
    const Vec2 points[4] = {local.min, {max.x, local.min.y}, max, {local.min.x, max.y}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const std::optional<Vec2> p = toPixels(points[i]);
        if (!p) return std::nullopt;  // partly behind the camera: not drawn rather than mirrored
        out[static_cast<std::size_t>(i)] = *p;
    }
    return out;
}

// Where the image's unit square (v up) reads: a picture's rectangle, or one white texel.
struct ImageTexels {
    UiTexture texture = UiTexture::Coverage;
    Vec2 min;  // (u, v) = (0, 0), the lower-left corner
    Vec2 max;  // (1, 1), the upper-right
    // `min` and `max` name corners of the image, not an ordering: a picture's v runs the other
    // way. When both are the same white texel, every uv reads it and the image is a flat colour.
    Vec2 At(Vec2 uv) const { return {min.x + (max.x - min.x) * uv.x, min.y + (max.y - min.y) * uv.y}; }
};

// The rectangle is projected once and the fill polygons are placed inside it. The same unit-square
// point picks both position and texel, so a partial fill uncovers part of the picture instead of
// squeezing it.
void DrawImage(const Image& image, const Rect& local, const ElementToPixels& toPixels, const ImageTexels& texels, UiDrawList& list) {
    const std::optional<std::array<Vec2, 4>> corners = Corners(toPixels, local);
    if (!corners) return;
    const Vec2 quad[4] = {(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]};
    ColorRGBA color = image.Color();
    // The effective alpha replaces the colour's own; the pressed tint below leaves it alone and
    // darkens only red, green and blue, for example 0.5 to 0.39.
    color.a = image.EffectiveAlpha();
    const auto* button = image.GetComponent<Button>();
    if (button && button->IsPressed()) {
        color.r *= UiSceneDrawer::PRESSED_TINT;
        color.g *= UiSceneDrawer::PRESSED_TINT;
        color.b *= UiSceneDrawer::PRESSED_TINT;
    }
    for (const FillPolygon& polygon : ImageFillShape::Of(image.Type(), image.Method(), image.FillAmount())) {
        Vec2 points[FillPolygon::CAPACITY];
        Vec2 uvs[FillPolygon::CAPACITY];
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            points[i] = At(quad, polygon[i]);
            uvs[i] = texels.At(polygon[i]);
        }
        list.AddPolygon(points, uvs, static_cast<int>(polygon.size()), color, texels.texture);
    }
}

}  // namespace

void UiSceneDrawer::CollectItems(const Scene& scene) {
    _items.clear();
    for (const Component* component : scene.AllComponents()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component);
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->GetRectTransform()) continue;
        const Canvas* canvas = Canvas::RootOf(graphic->GetSceneObject());
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        const bool world = canvas->RenderMode() == CanvasRenderMode::WorldSpace;
        // The index is the number of items accepted so far, so it rises in scene order and is
        // unique, which lets the comparison below settle every tie.
        _items.push_back({graphic, canvas, world, RectTransform::DrawOrderOf(graphic->GetSceneObject()), _items.size()});
    }
    // Ties keep the scene's order; a plain sort with the index as the last key does that without
    // the buffer a stable sort takes.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.world != b.world) return a.world;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
}

// Items are collected once and serve both passes, and the second pass reuses the layouts cached by
// the first.
void UiSceneDrawer::Build(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list) {
    CollectItems(scene);
    // A restarted atlas drops the glyphs listed before; the second pass finds them all in it.
    if (!BuildOnce(scene, screenSize, drawableSize, list)) BuildOnce(scene, screenSize, drawableSize, list);
    // Layouts of labels that are gone go with them (those of hidden labels stay).
    for (auto it = _layouts.begin(); it != _layouts.end();) {
        // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
        it = ObjectRegistry::IsAlive(it->second.label) ? std::next(it) : _layouts.erase(it);
    }
}

// A new entry has `laid` false, which forces the first layout even if the label happens to match
// the default values. The compared values must be stored together with the layout, or a stale one
// would pass as current. Fonts are not compared: the drawer refers to one set throughout.
const TextLayoutResult& UiSceneDrawer::LayoutOf(const RichTextLabel& label, const Rect& box) {
    CachedLayout& cached = _layouts[label.InstanceId()];
    const std::vector<TextRun>& runs = label.Runs();
    if (!cached.laid || cached.runsVersion != label.RunsVersion() || cached.alignment != label.Alignment() || !SameBox(cached.box, box)) {
        cached.label = label.Handle();
        cached.runsVersion = label.RunsVersion();
        cached.alignment = label.Alignment();
        cached.box = box;
        _layout.LayInto(runs, _fonts, cached.alignment, box, cached.layout);
        cached.laid = true;
    }
    return cached.layout;
}

bool UiSceneDrawer::BuildOnce(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list) {
    list.Clear();
    bool intact = true;
    for (const Item& item : _items) {
        const Transform& transform = item.graphic->GetTransform();
        if (!item.world) {
            // `&=` does not short-circuit, so the walk goes on after an atlas change and the
            // remaining graphics still make their lookups before the repeat.
            intact &= Draw(*item.graphic, ElementToPixels(transform, screenSize, drawableSize), list);
            continue;
        }
        // A canvas camera that is missing or is not a Camera gives null here and falls back to the
        // scene's main one.
        const auto* camera = dynamic_cast<const Camera*>(item.canvas->WorldCamera());
        if (!camera) camera = Camera::Main(scene);
        if (!camera) continue;  // a world-space canvas is seen only through a camera
        const CameraProjection projection = CameraProjection::Of(*camera, screenSize);
        intact &= Draw(*item.graphic, ElementToPixels(transform, projection, screenSize, drawableSize), list);
    }
    return intact;
}

// Returns whether earlier texture coordinates are still valid, not whether something was drawn: a
// graphic that is neither image nor label yields true.
bool UiSceneDrawer::Draw(const Graphic& graphic, const ElementToPixels& toPixels, UiDrawList& list) {
    const Rect local = graphic.GetRectTransform()->LocalRect();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        // The white texel stays in use when there is no sprite or the atlas has no picture for it,
        // leaving a plain rectangle of the image's colour.
        ImageTexels texels{UiTexture::Coverage, _atlas.WhiteUv(), _atlas.WhiteUv()};
        bool grew = false;
        if (const Sprite* sprite = image->Sprite()) {
            if (const std::optional<AtlasPicture> picture = _pictures.Picture(*sprite, grew)) {
                // The picture's rows run down from its top: v up is uvMax.y to uvMin.y.
                texels = {UiTexture::Picture, {picture->uvMin.x, picture->uvMax.y}, {picture->uvMax.x, picture->uvMin.y}};
            }
        }
        DrawImage(*image, local, toPixels, texels, list);
        return !grew;
    }
    const auto* label = dynamic_cast<const RichTextLabel*>(&graphic);
    if (!label || !_fonts.HasRegular()) return true;

    const float groupAlpha = label->GroupAlpha();
    // The scale is taken at the rectangle's centre, so glyphs of one size share one pixel size
    // across the label, even under perspective.
    const float pixelsPerUnit = toPixels.PixelsPerUnit(local.Center());
    if (pixelsPerUnit <= 0.0f) return true;
    const TextLayoutResult& layout = LayoutOf(*label, local);
    bool intact = true;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.codepoint == U' ' || glyph.color.a * groupAlpha <= 0.0f) continue;
        const int pixelSize = static_cast<int>(std::lround(glyph.size * pixelsPerUnit));
        if (pixelSize < 1) continue;
        bool restarted = false;
        const AtlasGlyph* atlasGlyph = _atlas.Glyph(*glyph.face, glyph.codepoint, pixelSize, restarted);
        intact &= !restarted;
        if (!atlasGlyph || atlasGlyph->width == 0) continue;
        // Converts atlas texels back to label units: size 20 at 40 pixels gives 0.5, so a glyph
        // with left 2 and width 16 spans pen + 1 to pen + 9. The divisor is capped, so beyond
        // MAX_PIXEL_SIZE each texel covers more of the screen.
        const float unitsPerTexel = glyph.size / static_cast<float>(std::min(pixelSize, GlyphAtlas::MAX_PIXEL_SIZE));
        const float x0 = glyph.pen.x + static_cast<float>(atlasGlyph->left) * unitsPerTexel;
        const float x1 = x0 + static_cast<float>(atlasGlyph->width) * unitsPerTexel;
        const float y1 = glyph.pen.y + static_cast<float>(atlasGlyph->top) * unitsPerTexel;
        const float y0 = y1 - static_cast<float>(atlasGlyph->height) * unitsPerTexel;
        const std::optional<std::array<Vec2, 4>> corners = Corners(toPixels, Rect::FromMinMax({x0, y0}, {x1, y1}));
        // Skips just this glyph; the rest of the label is still drawn.
        if (!corners) continue;
        const Vec2 points[4] = {(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]};
        // Matches the corner order of `points`; the lower corners take uvMax.y because the glyph's
        // rows run downwards in the atlas.
        const Vec2 uvs[4] = {
            {atlasGlyph->uvMin.x, atlasGlyph->uvMax.y}, atlasGlyph->uvMax, {atlasGlyph->uvMax.x, atlasGlyph->uvMin.y}, atlasGlyph->uvMin};
        ColorRGBA color = glyph.color;
        color.a *= groupAlpha;
        list.AddQuad(points, uvs, color);
    }
    return intact;
}

}  // namespace engine::gl
