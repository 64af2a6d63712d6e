#pragma once
// The debug overlay's drawing layer: every component's guides over the scene while F1 has it
// shown (hidden at first), with their legend in a panel of the immediate-mode GUI when it is given
// one. Made and drawn with the window's GL context current, before the GUI's layer.
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/GlUiBatch.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/GuideOverlayDrawer.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class ImGuiImmediateGui;

class GuideOverlay : public IDrawLayer {
public:
    // `legendGui` may be null: the guides without a legend.
    GuideOverlay(Engine& engine, GlslDialect dialect, ImGuiImmediateGui* legendGui = nullptr)
        : _engine(engine), _legendGui(legendGui), _atlas(16), _batch(dialect) {}
    void Draw(const FrameInfo& frame) override;
    GuideOverlayDrawer& Drawer() { return _drawer; }

private:
    Engine& _engine;
    ImGuiImmediateGui* _legendGui;
    GuideOverlayDrawer _drawer;
    GlyphAtlas _atlas;  // only its white corner: guides are plain lines
    UiDrawList _list;
    GlUiBatch _batch;
};

}  // namespace engine::gl
