#pragma once
// Turns the user interface of a scene into one frame's triangles: every active image and label
// under an active canvas, world-space canvases first (they sit in the scene), then in the drawing
// order that hit tests use, so that what is hit on top is drawn on top. Canvas groups fade what is
// below them; a pressed button's image is darkened; filled images show only their fill.
//
// Sprites are not loaded yet: an image draws as a rectangle of its colour.
#include "engine/core/MathTypes.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine {
class Scene;
class Graphic;
}  // namespace engine

namespace engine::gl {

class ElementToPixels;

class UiSceneDrawer {
public:
    // A pressed button's colour is multiplied by this.
    static constexpr float PRESSED_TINT = 0.78f;

    UiSceneDrawer(const FontSet& fonts, GlyphAtlas& atlas) : _fonts(fonts), _atlas(atlas) {}

    // Replaces `list` with the scene's interface for a screen of `screenSize` points drawn into
    // `drawableSize` pixels.
    void Build(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list);

private:
    // False when the atlas had to start over, so that glyphs already listed point at lost texels.
    bool Draw(const Graphic& graphic, const ElementToPixels& toPixels, UiDrawList& list);
    bool BuildOnce(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list);

    const FontSet& _fonts;
    GlyphAtlas& _atlas;
};

}  // namespace engine::gl
