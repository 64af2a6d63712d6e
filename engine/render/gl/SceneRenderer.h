#pragma once
// Draws a scene from its main camera, after the engine's frame: opaque meshes, then the
// transparent ones back to front with lines, trails and particles, into an off-screen target that
// the post-processing chain then brings to the window. When the engine has a render pipeline, the
// commands it recorded for that camera are carried out instead: the same two stages with the
// passes of the renderer's features at their events. Needs the GL context current; a scene
// without a main camera is drawn as black. Not an engine system on purpose: the window owns it, so
// that its GL objects go before the context does, whatever the engine's lifetime.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/ICameraStages.h"
#include "engine/render/gl/Matrix4.h"
#include "engine/render/gl/PostProcessChain.h"
#include "engine/render/gl/RecordedCommands.h"
#include "engine/render/gl/RibbonBuilder.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamingBuffer.h"

namespace engine {
class Camera;
class MeshRenderer;
class Scene;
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

    // Leaves the picture in the window's framebuffer (bound on return).
    void Render(const Scene& scene);

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned buffers[2] = {0, 0};
        int indexCount = 0;
    };
    // A mesh, or a run of the ribbon vertices (a line, a trail or a spray) when `renderer` is null.
    struct MeshDraw {
        const MeshRenderer* renderer;
        float distance;  // from the camera, for the transparent order
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
    };

    // What the camera sees, sorted into the two stages' lists.
    void Collect(const Scene& scene, const Camera& camera);
    void DrawOpaques(RenderTarget& target) override;
    // See-through things back to front, meshes and ribbons alike, so that a trail behind a pane
    // is seen through it and one in front of it is not tinted by it.
    void DrawTransparents(RenderTarget& target) override;
    void DrawMesh(const MeshDraw& draw);

    ShaderProgram _lit;
    ShaderProgram _colored;
    GpuMesh _meshes[3];
    unsigned _coloredVertexArray = 0;
    StreamingBuffer _coloredBuffer;
    PostProcessChain _chain;
    RecordedCommands _commands;
    Matrix4 _viewProjection;  // of the camera being drawn
    float _renderScale = 1.0f;
    std::vector<MeshDraw> _opaque;  // reused from frame to frame
    std::vector<MeshDraw> _transparent;
    RibbonBuilder _ribbons;
    int _width = 0;
    int _height = 0;
    bool _ready = false;
};

}  // namespace engine::gl
