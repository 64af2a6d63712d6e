#pragma once
// Draws a frame's draw list, after the engine's frame: opaque meshes, then the transparent meshes
// and the vertex runs in the list's order, into an off-screen target that the post-processing
// chain then brings to the window. When the engine has a render pipeline, the commands it recorded
// for the list's camera are carried out instead: the same two stages with the passes of the
// renderer's features at their events. Reads nothing of the scene but the list. Needs the GL
// context current; a list without a camera is drawn as black. Not an engine system on purpose:
// the window owns it, so that its GL objects go before the context does, whatever the engine's
// lifetime.
#include <string>

#include "engine/render/gl/ICameraStages.h"
#include "engine/render/gl/Matrix4.h"
#include "engine/render/gl/PostProcessChain.h"
#include "engine/render/gl/RecordedCommands.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamingBuffer.h"

namespace engine {
struct DrawItem;
struct DrawList;
class RenderPipeline;
}  // namespace engine

namespace engine::gl {

class SceneRenderer : private ICameraStages {
public:
    SceneRenderer() = default;
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Makes the shaders and the meshes; false with the reason when the driver refuses them.
    bool Initialize(GlslDialect dialect, std::string& error);
    // The drawable's size in pixels, before each frame.
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    // The share of the drawable's size the scene is drawn at, 0.5 to 1; the picture is stretched
    // to the whole drawable when it is brought to the window.
    void SetRenderScale(float scale);
    float RenderScale() const { return _renderScale; }
    PostProcessChain& PostProcess() { return _chain; }

    // Leaves the picture of `list` in the window's framebuffer (bound on return). `pipeline` may
    // be null; when there is one, it learns the size drawn at, for the frame it records next.
    void Render(const DrawList& list, RenderPipeline* pipeline);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned buffers[2] = {0, 0};
        int indexCount = 0;
    };

    void DrawOpaques(RenderTarget& target) override;
    // The list's transparent stage in its order, back to front.
    void DrawTransparents(RenderTarget& target) override;
    void DrawMesh(const DrawItem& item);

    ShaderProgram _lit;
    ShaderProgram _colored;
    GpuMesh _meshes[3];
    unsigned _coloredVertexArray = 0;
    StreamingBuffer _coloredBuffer;
    PostProcessChain _chain;
    RecordedCommands _commands;
    Matrix4 _viewProjection;  // of the camera being drawn
    float _renderScale = 1.0f;
    const DrawList* _list = nullptr;  // the list being drawn, during Render only
    int _width = 0;
    int _height = 0;
    bool _ready = false;
};

}  // namespace engine::gl
