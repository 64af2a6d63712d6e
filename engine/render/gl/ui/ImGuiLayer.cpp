/*
 * Links the GUI to its renderer: the font is fetched once when the layer is made, and each Draw
 * closes the open GUI frame. With no open frame, nothing is drawn.
 */
#include "engine/render/gl/ui/ImGuiLayer.h"

#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

namespace {
ImGuiGlRenderer MakeRenderer(const ImGuiImmediateGui& gui, GlslDialect dialect) {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    gui.FontPixels(pixels, width, height);
    // Returned as a temporary, so it is built directly in `_renderer`; the type cannot be copied.
    return ImGuiGlRenderer(dialect, pixels, width, height);
}
}  // namespace

ImGuiLayer::ImGuiLayer(ImGuiImmediateGui& gui, GlslDialect dialect) : _gui(gui), _renderer(MakeRenderer(gui, dialect)) {}

void ImGuiLayer::Draw(const FrameInfo& frame) {
    if (const ImDrawData* data = _gui.FinishFrame()) _renderer.Draw(*data, frame.width, frame.height);
}

}  // namespace engine::gl
