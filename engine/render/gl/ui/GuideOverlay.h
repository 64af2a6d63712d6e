#pragma once
// The debug overlay's drawing layer: every component's guides over the scene while F1 has it
// shown (hidden at first). Made and drawn with the window's GL context current.
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/GlUiBatch.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/GuideOverlayDrawer.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class GuideOverlay : public IDrawLayer {
public:
    GuideOverlay(Engine& engine, GlslDialect dialect) : _engine(engine), _atlas(16), _batch(dialect) {}
    void Draw(const FrameInfo& frame) override;
    GuideOverlayDrawer& Drawer() { return _drawer; }

private:
    Engine& _engine;
    GuideOverlayDrawer _drawer;
    GlyphAtlas _atlas;  // only its white corner: guides are plain lines
    UiDrawList _list;
    GlUiBatch _batch;
};

}  // namespace engine::gl
