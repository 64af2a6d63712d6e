#pragma once
// Something a renderer is configured with that adds passes to every camera it renders. Features
// are data assets, so that content lists them in the renderer settings with their own fields; a
// renderer works on its own copies (RenderPipeline::UseSettings), so that what a feature makes
// in Create stays out of the shared asset.
#include "engine/core/DataAsset.h"

namespace engine {

class Renderer;
struct RenderingData;

class RendererFeature : public DataAsset {
public:
    // When the feature is added to a renderer, and again whenever its settings change.
    virtual void Create() = 0;
    // Once per camera per frame, while the renderer collects the camera's passes.
    virtual void AddRenderPasses(Renderer& renderer, const RenderingData& renderingData) = 0;
};

}  // namespace engine
