#pragma once
// Turns the user interface of a scene into one frame's triangles: every active image and label
// under an active canvas, world-space canvases first (they sit in the scene), then in the drawing
// order that hit tests use, so that what is hit on top is drawn on top. Canvas groups fade what is
// below them; a pressed button's image is darkened; filled images show only their fill. An image
// with a sprite draws its picture tinted by its colour; one without, a rectangle of its colour.
//
// Once the interface has been drawn, a frame allocates nothing here: the item list is kept, and
// a label is laid out again only when its text, style, alignment or rectangle changed, into the
// storage of its layout before. A hidden label keeps its layout until the label is gone, so that
// a panel shown again is not laid out from nothing.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/SpriteAtlas.h"
#include "engine/render/gl/ui/TextLayout.h"
#include "engine/render/gl/ui/UiDrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextRun.h"

namespace engine {
class Canvas;
class Scene;
class Graphic;
class RichTextLabel;
}  // namespace engine

namespace engine::gl {

class ElementToPixels;

class UiSceneDrawer {
public:
    // A pressed button's colour is multiplied by this.
    static constexpr float PRESSED_TINT = 0.78f;

    UiSceneDrawer(const FontSet& fonts, GlyphAtlas& atlas, SpriteAtlas& pictures) : _fonts(fonts), _atlas(atlas), _pictures(pictures) {}

    // Replaces `list` with the scene's interface for a screen of `screenSize` points drawn into
    // `drawableSize` pixels.
    void Build(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list);

private:
    struct Item {
        const Graphic* graphic;
        const Canvas* canvas;
        bool world;
        int order;
        std::size_t index;  // in the scene's order: ties of the drawing order keep it
    };
    struct CachedLayout {
        ObjectHandle label;             // the entry goes once this is missing
        std::uint64_t runsVersion = 0;  // the label's runs it was laid out from
        TextAlignment alignment = TextAlignment::Left;
        Rect box;
        TextLayoutResult layout;
        bool laid = false;
    };

    void CollectItems(const Scene& scene);
    const TextLayoutResult& LayoutOf(const RichTextLabel& label, const Rect& box);
    // False when an atlas had to start over or grow, so that what is already listed points at
    // texels that have gone or moved.
    bool Draw(const Graphic& graphic, const ElementToPixels& toPixels, UiDrawList& list);
    bool BuildOnce(const Scene& scene, Vec2 screenSize, Vec2 drawableSize, UiDrawList& list);

    const FontSet& _fonts;
    GlyphAtlas& _atlas;
    SpriteAtlas& _pictures;
    std::vector<Item> _items;                        // this frame's, kept for their storage
    std::unordered_map<int, CachedLayout> _layouts;  // by the label's instance id
    TextLayout _layout;                              // its working lists are kept too
};

}  // namespace engine::gl
