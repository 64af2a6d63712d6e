#pragma once
// A step that a renderer feature adds to a camera's frame. It runs at its render-pass event: the
// renderer sorts the enqueued passes by event (enqueue order among equals) and runs them between
// its own drawing stages.
#include "engine/render/RenderPassEvent.h"

namespace engine {

class RenderContext;
struct RenderingData;

class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent Event() const { return renderPassEvent; }
    void SetEvent(RenderPassEvent value) { renderPassEvent = value; }

    virtual void Execute(RenderContext& context, const RenderingData& renderingData) = 0;

protected:
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
};

}  // namespace engine
