#include "engine/render/gl/ui/GlUiBatch.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine::gl {

namespace {
const char* const VERTEX = R"(
uniform vec2 viewport;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const FRAGMENT = R"(
uniform sampler2D atlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(atlas, vUv).r);
}
)";
}  // namespace

GlUiBatch::GlUiBatch(GlslDialect dialect) {
    std::string error;
    _valid = _program.Build(dialect, VERTEX, FRAGMENT, error);
    if (!_valid) Log::Error("The user interface's shaders failed: " + error);
    _viewportUniform = _program.Uniform("viewport");
    _atlasUniform = _program.Uniform("atlas");
    glGenVertexArrays(1, &_vertexArray);
    _vertices.Create();
    _indices.Create();
    glGenTextures(1, &_texture);

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlUiBatch::~GlUiBatch() {
    glDeleteTextures(1, &_texture);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlUiBatch::Upload(const GlyphAtlas& atlas) {
    if (_uploadedAtlas == &atlas && _uploadedVersion == atlas.Version()) return;
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // R8 is in both OpenGL 3.3 and ES 3.0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Size(), atlas.Size(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    _uploadedAtlas = &atlas;
    _uploadedVersion = atlas.Version();
}

void GlUiBatch::Draw(const UiDrawList& list, const GlyphAtlas& atlas, int width, int height) {
    if (!_valid || list.Indices().empty() || width <= 0 || height <= 0) return;
    Upload(atlas);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.Id());
    glUniform2f(_viewportUniform, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glUniform1i(_atlasUniform, 0);
    glBindVertexArray(_vertexArray);
    _vertices.Upload(GL_ARRAY_BUFFER, list.Vertices().data(), list.Vertices().size() * sizeof(UiVertex));
    _indices.Upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices().data(), list.Indices().size() * sizeof(std::uint32_t));
    DrawCalls::Elements(GL_TRIANGLES, static_cast<GLsizei>(list.Indices().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine::gl
