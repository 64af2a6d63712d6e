#pragma once
// Points in a camera's frame at which a render pass runs. Passes run in order of these values;
// the renderer draws the opaque objects between the first two points and the transparent ones
// between the next two.
namespace engine {

enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 200,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    AfterRendering = 1000,
};

}  // namespace engine
