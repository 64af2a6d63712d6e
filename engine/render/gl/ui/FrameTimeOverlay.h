#pragma once
// The frame-time overlay's drawing layer: while F3 has it shown (hidden at first), a panel of the
// engine's frame profile, the frames before this one: frames per second, the frame's split into
// physics, game and drawing, and the draw calls. Drawn at the window's full resolution with the
// immediate-mode GUI, before the GUI's layer.
#include "engine/render/gl/IDrawLayer.h"
#include "engine/render/gl/ui/FrameTimeReadout.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class ImGuiImmediateGui;

class FrameTimeOverlay : public IDrawLayer {
public:
    FrameTimeOverlay(Engine& engine, ImGuiImmediateGui& gui) : _engine(engine), _gui(gui) {}
    void Draw(const FrameInfo& frame) override;
    FrameTimeReadout& Readout() { return _readout; }

private:
    Engine& _engine;
    ImGuiImmediateGui& _gui;
    FrameTimeReadout _readout;
};

}  // namespace engine::gl
