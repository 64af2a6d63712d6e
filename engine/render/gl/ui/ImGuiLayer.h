#pragma once
// The drawing layer of the immediate-mode GUI: ends the frame the GUI pass filled and draws it
// over everything else. Made with the window's GL context current.
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/ImGuiGlRenderer.h"

namespace engine::gl {

class ImGuiImmediateGui;

class ImGuiLayer : public IDrawLayer {
public:
    ImGuiLayer(ImGuiImmediateGui& gui, GlslDialect dialect);
    void Draw(const FrameInfo& frame) override;

private:
    ImGuiImmediateGui& _gui;
    ImGuiGlRenderer _renderer;
};

}  // namespace engine::gl
