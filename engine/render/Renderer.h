#pragma once
// Renders one camera: collects the passes of its features, then runs its own drawing stages and
// the passes in event order, and ends the camera's rendering.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RendererFeature.h"

namespace engine {

class RenderContext;
class RenderPass;
struct RenderingData;

class Renderer {
public:
    // Adds a feature and creates it.
    template <class T, class... Args>
    T& AddFeature(Args&&... args) {
        auto feature = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *feature;
        AddFeature(std::move(feature));
        return ref;
    }
    void AddFeature(std::unique_ptr<RendererFeature> feature);
    void ClearFeatures() { _features.clear(); }
    const std::vector<std::unique_ptr<RendererFeature>>& Features() const { return _features; }

    // The colour target of the camera being rendered (valid while features add their passes).
    const RenderTargetIdentifier& CameraColorTarget() const { return _cameraColorTarget; }
    // Adds a pass to the camera being rendered, after the enqueued passes of the same or an
    // earlier event; the pass must outlive the camera's rendering.
    void EnqueuePass(RenderPass& pass);

    // Renders the camera of `renderingData` into `context`.
    void RenderCamera(RenderContext& context, const RenderingData& renderingData);

private:
    // Runs the passes from `next` on whose events come before `before`; returns the next one left.
    std::size_t ExecutePassesBefore(std::size_t next, int before, RenderContext& context, const RenderingData& data);

    std::vector<std::unique_ptr<RendererFeature>> _features;
    std::vector<RenderPass*> _passes;  // of the camera being rendered, sorted by event
    RenderTargetIdentifier _cameraColorTarget;
};

}  // namespace engine
