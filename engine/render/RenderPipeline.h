#pragma once
// Renders every enabled camera of the scene with the pipeline's renderer, once a frame, into a
// render context that holds the frame's commands until the next frame: the window's backend
// carries them out, a headless run or a test reads them.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Engine;
class RendererSettings;

class RenderPipeline : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::RenderPipeline;
    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 720;

    explicit RenderPipeline(Engine& engine) : _engine(engine) {}
    static RenderPipeline& Of(Engine& engine);

    // The renderer's features become copies of those `settings` lists, in order, each created
    // anew. A feature of a type that can't be copied (not registered) is left out with an error.
    void UseSettings(const RendererSettings& settings);

    // The renderer every camera is drawn with; its features are the pipeline's configuration.
    Renderer& DefaultRenderer() { return _renderer; }
    CommandBufferPool& CommandBuffers() { return _pool; }
    // The size of every camera's colour image (the window's drawable size).
    void SetScreenSize(int width, int height);
    RenderTextureDescriptor CameraTargetDescriptor() const { return _cameraTarget; }

    // The last frame's commands.
    const RenderContext& LastFrame() const { return _lastFrame; }
    // Renders the enabled cameras now, in the order they were first enabled.
    void RenderFrame();

    void Draw() override { RenderFrame(); }

private:
    Engine& _engine;
    Renderer _renderer;
    CommandBufferPool _pool;
    RenderContext _lastFrame;
    RenderTextureDescriptor _cameraTarget{DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    std::vector<Camera*> _cameras;  // this frame's, kept to reuse its storage
};

}  // namespace engine
