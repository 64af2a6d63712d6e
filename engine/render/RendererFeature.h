#pragma once
// Something a renderer is configured with that adds passes to every camera it renders.
namespace engine {

class Renderer;
struct RenderingData;

class RendererFeature {
public:
    virtual ~RendererFeature() = default;

    // When the feature is added to a renderer, and again whenever its settings change.
    virtual void Create() = 0;
    // Once per camera per frame, while the renderer collects the camera's passes.
    virtual void AddRenderPasses(Renderer& renderer, const RenderingData& renderingData) = 0;

    // An inactive feature adds nothing.
    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }

private:
    bool _active = true;
};

}  // namespace engine
