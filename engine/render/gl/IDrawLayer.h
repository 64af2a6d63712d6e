#pragma once
// Something drawn over the 3-D scene, after its post-processing, into the window's default
// framebuffer: the user interface, the console. The window calls the layers in the order they were
// added, once per frame, with the OpenGL context current, the viewport set to the whole drawable,
// depth testing off and alpha blending on (source alpha, one minus source alpha). A layer may change
// any GL state it needs; the window sets its own state again before the next frame.
#include "engine/render/gl/FrameInfo.h"

namespace engine::gl {

class IDrawLayer {
public:
    virtual ~IDrawLayer() = default;
    virtual void Draw(const FrameInfo& frame) = 0;
};

}  // namespace engine::gl
