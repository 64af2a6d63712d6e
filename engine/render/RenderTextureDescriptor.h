#pragma once
// Size and format of a render target.
namespace engine {

enum class RenderTextureFormat { RGBA8, RGBA16F };

struct RenderTextureDescriptor {
    int width = 0;   // pixels
    int height = 0;  // pixels
    RenderTextureFormat format = RenderTextureFormat::RGBA8;
    int depthBufferBits = 0;  // 0: no depth
    int msaaSamples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

}  // namespace engine
