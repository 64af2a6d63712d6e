#include "engine/render/gl/ui/ImGuiLayer.h"

#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

namespace {
ImGuiGlRenderer MakeRenderer(const ImGuiImmediateGui& gui) {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    gui.FontPixels(pixels, width, height);
    return ImGuiGlRenderer(pixels, width, height);
}
}  // namespace

ImGuiLayer::ImGuiLayer(ImGuiImmediateGui& gui) : _gui(gui), _renderer(MakeRenderer(gui)) {}

void ImGuiLayer::Draw(const FrameInfo& frame) {
    if (const ImDrawData* data = _gui.FinishFrame()) _renderer.Draw(*data, frame.width, frame.height);
}

}  // namespace engine::gl
