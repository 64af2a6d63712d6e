#pragma once
// Size of a render target. Every target a pass gets has the camera image's format: 8-bit RGBA,
// without depth or multisampling.
namespace engine {

struct RenderTextureDescriptor {
    int width = 0;   // pixels
    int height = 0;  // pixels

    bool operator==(const RenderTextureDescriptor&) const = default;
};

}  // namespace engine
