#pragma once
// The drawing layer of the user interface: the active scene's canvases over the 3-D scene, with
// text in the faces given and the content's pictures. Made and drawn with the window's GL context current.
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlUiBatch.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/SpriteAtlas.h"
#include "engine/render/gl/ui/UiDrawList.h"
#include "engine/render/gl/ui/UiSceneDrawer.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class UiLayer : public IDrawLayer {
public:
    UiLayer(Engine& engine, GlslDialect dialect, FontSet fonts);
    void Draw(const FrameInfo& frame) override;
    // The triangles of the last frame drawn.
    const UiDrawList& LastFrame() const { return _list; }

private:
    Engine& _engine;
    FontSet _fonts;
    GlyphAtlas _atlas;
    SpriteAtlas _pictures;
    UiSceneDrawer _drawer;
    UiDrawList _list;
    GlUiBatch _batch;
};

}  // namespace engine::gl
