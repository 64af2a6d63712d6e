#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// From above, a little from the front and the left: floors are lit, walls facing the camera less so.
const Vec3 LIGHT_DIRECTION = Vec3(0.35f, -1.0f, 0.55f).Normalized();

float AberrationOf(const Scene& scene) {
    float strongest = 0.0f;
    for (Component* component : scene.AllComponents()) {
        auto* volume = dynamic_cast<PostProcessVolume*>(component);
        if (!volume || !volume->IsActiveAndEnabled()) continue;
        const auto* effect = volume->Profile().Find<ChromaticAberration>();
        if (effect && effect->Active()) strongest = std::max(strongest, effect->Intensity());
    }
    return strongest;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& mesh : _meshes) {
        if (mesh.vertexArray != 0) glDeleteVertexArrays(1, &mesh.vertexArray);
        if (mesh.buffers[0] != 0) glDeleteBuffers(2, mesh.buffers);
    }
    if (_coloredVertexArray != 0) glDeleteVertexArrays(1, &_coloredVertexArray);
}

bool SceneRenderer::Initialize(GlslDialect dialect, std::string& error) {
    if (!_lit.Build(dialect, shaders::LIT_VERTEX, shaders::LIT_FRAGMENT, error)) return false;
    if (!_colored.Build(dialect, shaders::COLORED_VERTEX, shaders::COLORED_FRAGMENT, error)) return false;
    if (!_chain.Build(dialect, error)) return false;
    if (!_commands.Build(dialect, error)) return false;

    const MeshShape shapes[3] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule};
    for (int i = 0; i < 3; ++i) {
        const MeshData data = MeshData::Of(shapes[i]);
        GpuMesh& mesh = _meshes[i];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(2, mesh.buffers);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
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
    glBindBuffer(GL_ARRAY_BUFFER, _coloredBuffer.Id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), reinterpret_cast<const void*>(offsetof(ColoredVertex, color)));
    glBindVertexArray(0);
    _ready = true;
    return true;
}

void SceneRenderer::DrawMesh(const MeshDraw& draw) {
    const MeshRenderer& renderer = *draw.renderer;
    const Transform& transform = renderer.GetTransform();
    const Matrix4 model = Matrix4::Pose(transform.Position(), transform.Rotation(), transform.LossyScale());
    const Material* material = renderer.GetMaterial();
    const ColorRGBA color = material ? material->Color() : ColorRGBA::White();
    glUniformMatrix4fv(_lit.Uniform("uModel"), 1, GL_FALSE, model.Data());
    glUniform4f(_lit.Uniform("uColor"), color.r, color.g, color.b, color.a);
    const GpuMesh& mesh = _meshes[static_cast<int>(renderer.Mesh())];
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void SceneRenderer::DrawOpaques(RenderTarget& target) {
    target.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());
    glUniform3f(_lit.Uniform("uLightDirection"), LIGHT_DIRECTION.x, LIGHT_DIRECTION.y, LIGHT_DIRECTION.z);
    for (const MeshDraw& draw : _opaque) DrawMesh(draw);
    glBindVertexArray(0);
}

void SceneRenderer::DrawTransparents(RenderTarget& target) {
    // Tested against the opaque objects' depth, writing none.
    target.Bind();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());
    glUniform3f(_lit.Uniform("uLightDirection"), LIGHT_DIRECTION.x, LIGHT_DIRECTION.y, LIGHT_DIRECTION.z);
    _colored.Use();
    glUniformMatrix4fv(_colored.Uniform("uViewProjection"), 1, GL_FALSE, _viewProjection.Data());

    std::sort(_transparent.begin(), _transparent.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    const auto& vertices = _ribbons.Vertices();
    if (!vertices.empty()) _coloredBuffer.Upload(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(ColoredVertex));
    const ShaderProgram* current = nullptr;
    for (const MeshDraw& draw : _transparent) {
        const ShaderProgram& wanted = draw.renderer ? _lit : _colored;
        if (current != &wanted) {
            current = &wanted;
            wanted.Use();
        }
        if (draw.renderer) {
            DrawMesh(draw);
        } else {
            glBindVertexArray(_coloredVertexArray);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.firstVertex), static_cast<GLsizei>(draw.vertexCount));
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::Collect(const Scene& scene, const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    const Vec3 eyePosition = eye.Position();
    _viewProjection = Matrix4::Perspective(camera.FieldOfView(), static_cast<float>(_width) / static_cast<float>(_height),
                                           camera.NearClip(), camera.FarClip()) *
                      Matrix4::View(eyePosition, eye.Rotation());
    _opaque.clear();
    _transparent.clear();
    _ribbons.Begin(eyePosition, eye.Right(), eye.Up());
    const double now = Time::TimeSinceStart();
    for (Component* component : scene.AllComponents()) {
        if (!component->IsActiveAndEnabled()) continue;
        const float distance = Vec3::Distance(component->GetTransform().Position(), eyePosition);
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
            const Material* material = mesh->GetMaterial();
            (material && material->IsTransparent() ? _transparent : _opaque).push_back({mesh, distance});
            continue;
        }
        const std::size_t first = _ribbons.Vertices().size();
        if (auto* line = dynamic_cast<LineRenderer*>(component)) {
            _ribbons.AddLine(*line);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) {
            _ribbons.AddTrail(*trail, now);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            _ribbons.AddParticles(*particles);
        }
        const std::size_t count = _ribbons.Vertices().size() - first;
        if (count > 0) _transparent.push_back({nullptr, distance, first, count});
    }
}

void SceneRenderer::SetRenderScale(float scale) { _renderScale = std::clamp(scale, 0.5f, 1.0f); }

void SceneRenderer::Render(const Scene& scene) {
    if (!_ready || _width <= 0 || _height <= 0) return;
    // The scene and its post-processing at the render scale; only the last copy is full size.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * _renderScale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * _renderScale)));
    bool targetOk = false;
    RenderTarget& target = _chain.SceneTarget(width, height, targetOk);
    if (!targetOk) return;
    target.Bind();

    const Camera* camera = Camera::Main(scene);
    const ColorRGBA background = camera ? camera->BackgroundColor() : ColorRGBA::Black();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        Collect(scene, *camera);
        RenderPipeline* pipeline = scene.GetEngine().GetSystem<RenderPipeline>();
        // The pipeline records the next frame at the size drawn now.
        if (pipeline) pipeline->SetScreenSize(width, height);
        if (!pipeline || !_commands.Execute(pipeline->LastFrame(), camera->InstanceId(), target, *this)) {
            DrawOpaques(target);
            DrawTransparents(target);
        }
    }
    _chain.Present(AberrationOf(scene), _width, _height);
}

}  // namespace engine::gl
