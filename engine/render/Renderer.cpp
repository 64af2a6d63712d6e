/*
 * Draws one camera by merging its features' passes with two built-in stages, opaque and
 * transparent objects. RenderCamera first lets every feature enqueue passes into a list kept
 * sorted by event, then walks that list once with a single index, recording each built-in draw
 * between two stretches of it. The list holds plain pointers and belongs to one camera at a time.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderingData.h"

namespace engine {
namespace {

int ValueOf(RenderPassEvent event) { return static_cast<int>(event); }

RenderCommand Draw(RenderCommand::Kind kind, const RenderTargetIdentifier& target) {
    RenderCommand command;
    command.kind = kind;
    command.destination = target;
    return command;
}

}  // namespace

void Renderer::AddFeature(std::unique_ptr<RendererFeature> feature) {
    // Taken before the move, which leaves `feature` null.
    RendererFeature& added = *feature;
    _features.push_back(std::move(feature));
    added.Create();
}

void Renderer::EnqueuePass(RenderPass& pass) {
    // Kept in order as they come (a stable sort afterwards would allocate every frame).
    const auto at = std::upper_bound(_passes.begin(), _passes.end(), ValueOf(pass.Event()),
                                     [](int event, const RenderPass* p) { return event < ValueOf(p->Event()); });
    // upper_bound finds the first pass with a later event, so equals keep their enqueue order:
    // with 200, 300, 300 queued, another 300 goes in at index 3.
    _passes.insert(at, &pass);
}

// `before` is exclusive; callers add 1 to include an event, so 200 + 1 still runs the passes at
// 200.
std::size_t Renderer::ExecutePassesBefore(std::size_t next, int before, RenderContext& context, const RenderingData& data) {
    while (next < _passes.size() && ValueOf(_passes[next]->Event()) < before) _passes[next++]->Execute(context, data);
    return next;
}

void Renderer::RenderCamera(RenderContext& context, const RenderingData& renderingData) {
    // Set before the features run, since they may read CameraColorTarget while adding passes.
    _cameraColorTarget = RenderTargetIdentifier::CameraColor(renderingData.cameraData.cameraId);
    _passes.clear();
    for (const auto& feature : _features) feature->AddRenderPasses(*this, renderingData);

    context.BeginCamera(renderingData.cameraData.cameraId);
    // Passes up to BeforeRenderingOpaques run before the opaque objects are drawn, those from
    // AfterRenderingOpaques after them; the same for the transparent objects.
    std::size_t next = ExecutePassesBefore(0, ValueOf(RenderPassEvent::BeforeRenderingOpaques) + 1, context, renderingData);
    context.Record(Draw(RenderCommand::Kind::DrawOpaques, _cameraColorTarget));
    next = ExecutePassesBefore(next, ValueOf(RenderPassEvent::BeforeRenderingTransparents) + 1, context, renderingData);
    context.Record(Draw(RenderCommand::Kind::DrawTransparents, _cameraColorTarget));
    while (next < _passes.size()) _passes[next++]->Execute(context, renderingData);
    context.EndCamera();
    // Leaves no pointers to passes behind once the camera is done.
    _passes.clear();
}

}  // namespace engine
