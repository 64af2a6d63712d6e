/*
 * Draws a frame's list into an off-screen target, then has the post-processing chain bring it to
 * the window. Initialize builds the programs, meshes and vertex layouts, and Render does nothing
 * until it has succeeded. Render sets `_viewProjection` and lends the list through `_list`; both
 * drawing stages read these, so they may run only within that call. The stages are driven by the
 * pipeline's recorded commands or, when there are none for the camera, called directly, opaque
 * before transparent.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// From above, a little from the front and the left: floors are lit, walls facing the camera less so.
const Vec3 LIGHT_DIRECTION = Vec3(0.35f, -1.0f, 0.55f).Normalized();

}  // namespace

// Deleting GL objects needs their context current, so the renderer has to go before the context
// does.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& mesh : _meshes) {
        if (mesh.vertexArray != 0) glDeleteVertexArrays(1, &mesh.vertexArray);
        // Both buffers are generated by one call, so the first name stands for the pair.
        if (mesh.buffers[0] != 0) glDeleteBuffers(2, mesh.buffers);
    }
    if (_coloredVertexArray != 0) glDeleteVertexArrays(1, &_coloredVertexArray);
}

bool SceneRenderer::Initialize(GlslDialect dialect, std::string& error) {
    // A failed build returns before `_ready` is set.
    if (!_lit.Build(dialect, shaders::LIT_VERTEX, shaders::LIT_FRAGMENT, error)) return false;
    if (!_colored.Build(dialect, shaders::COLORED_VERTEX, shaders::COLORED_FRAGMENT, error)) return false;
    if (!_chain.Build(dialect, error)) return false;
    if (!_commands.Build(dialect, error)) return false;

    // DrawMesh indexes `_meshes` by the enum's value, so this order must match the values of
    // MeshShape.
    const MeshShape shapes[3] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule};
    for (int i = 0; i < 3; ++i) {
        const MeshData data = MeshData::Of(shapes[i]);
        GpuMesh& mesh = _meshes[i];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(2, mesh.buffers);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        // The vertex array bound above remembers this element buffer, which is why DrawMesh binds
        // only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        mesh.indexCount = static_cast<int>(data.indices.size());
    }
    glGenVertexArrays(1, &_coloredVertexArray);
    glBindVertexArray(_coloredVertexArray);
    _coloredBuffer.Create();
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this binding
    // must come first. The vertices themselves arrive in DrawTransparents.
    glBindBuffer(GL_ARRAY_BUFFER, _coloredBuffer.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(0);
    _ready = true;
    return true;
}

// Needs `_lit` in use, because glUniform writes to the current program.
void SceneRenderer::DrawMesh(const DrawItem& item) {
    const Matrix4 model = Matrix4::Pose(item.position, item.rotation, item.scale);
    glUniformMatrix4fv(_lit.Uniform("uModel"), 1, GL_FALSE, model.Data());
    glUniform4f(_lit.Uniform("uColor"), item.color.r, item.color.g, item.color.b, item.color.a);
    const GpuMesh& mesh = _meshes[static_cast<int>(item.mesh)];
    glBindVertexArray(mesh.vertexArray);
    DrawCalls::Elements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void SceneRenderer::DrawOpaques(RenderTarget& target) {
    target.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());
    glUniform3f(_lit.Uniform("uLightDirection"), LIGHT_DIRECTION.x, LIGHT_DIRECTION.y, LIGHT_DIRECTION.z);
    for (const DrawItem& item : _list->opaque) DrawMesh(item);
    glBindVertexArray(0);
}

void SceneRenderer::DrawTransparents(RenderTarget& target) {
    // Tested against the opaque objects' depth, writing none.
    target.Bind();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Uniform values stay with their program, so setting them once on both lets the loop switch
    // programs without sending them again.
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());
    glUniform3f(_lit.Uniform("uLightDirection"), LIGHT_DIRECTION.x, LIGHT_DIRECTION.y, LIGHT_DIRECTION.z);
    _colored.Use();
    glUniformMatrix4fv(_colored.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());

    const std::vector<DrawVertex>& vertices = _list->vertices;
    // One upload serves the whole list; each non-mesh item then draws its own range, starting at
    // `firstVertex`.
    if (!vertices.empty()) _coloredBuffer.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(DrawVertex));
    // Null makes the first item select its program. Items keep the list's order, since blending
    // depends on it, so a program change happens only where the kind changes: mesh, mesh,
    // vertices, mesh selects three times.
    const ShaderProgram* current = nullptr;
    for (const DrawItem& item : _list->transparent) {
        const bool mesh = item.kind == DrawItem::Kind::Mesh;
        const ShaderProgram& wanted = mesh ? _lit : _colored;
        if (current != &wanted) {
            current = &wanted;
            wanted.Use();
        }
        if (mesh) {
            DrawMesh(item);
        } else {
            glBindVertexArray(_coloredVertexArray);
            DrawCalls::Arrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
        }
    }
    // Depth clears obey this mask too: left off, it would keep the next glClear in Render from
    // resetting the depth.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// A scale of 0.2 becomes 0.5, and 3 becomes 1.
void SceneRenderer::SetRenderScale(float scale) { _renderScale = std::clamp(scale, 0.5f, 1.0f); }

void SceneRenderer::Render(const DrawList& list, RenderPipeline* pipeline) {
    if (!_ready || _width <= 0 || _height <= 0) return;
    // The scene and its post-processing at the render scale; only the last copy is full size.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * _renderScale)));
    // Halves round up: a height of 721 at scale 0.5 is 360.5 and gives 361.
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * _renderScale)));
    bool targetOk = false;
    RenderTarget& target = _chain.SceneTarget(width, height, targetOk);
    if (!targetOk) return;
    target.Bind();

    // Without a camera the frame is still cleared, to black, and presented.
    const ColorRGBA background = list.hasCamera ? list.camera.background : ColorRGBA::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (list.hasCamera) {
        const DrawCamera& camera = list.camera;
        // The aspect comes from the full size, not the rounded scaled one, so the picture has the
        // right proportions once stretched to the window. The view matrix stands on the right
        // because it applies to a point first.
        _viewProjection = Matrix4::Perspective(camera.fieldOfView, static_cast<float>(_width) / static_cast<float>(_height),
                                               camera.nearClip, camera.farClip) *
                          Matrix4::View(camera.position, camera.rotation);
        _list = &list;
        // The pipeline records the next frame at the size drawn now.
        if (pipeline) pipeline->SetScreenSize(width, height);
        if (!pipeline || !_commands.Execute(pipeline->LastFrame(), camera.id, target, *this)) {
            DrawOpaques(target);
            DrawTransparents(target);
        }
        // The list belongs to the caller, so the pointer is dropped before it can outlive it.
        _list = nullptr;
    }
    _chain.Present(list.aberrationIntensity, _width, _height);
}

}  // namespace engine::gl
