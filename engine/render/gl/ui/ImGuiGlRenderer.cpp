/*
 * Turns ImGui's finished draw lists into OpenGL calls. The constructor builds the GL objects once:
 * the program, a vertex array laid out like ImDrawVert, and the font texture. Draw then refills
 * the same two buffers from each list in turn and issues one indexed draw per command, clipped to
 * the command's rectangle. If the program did not build, _valid stays false and Draw leaves GL
 * untouched.
 */
#include "engine/render/gl/ui/ImGuiGlRenderer.h"

#include <cstddef>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/gl/DrawCalls.h"

namespace engine::gl {

namespace {
// ImGui's positions are in display points from the top-left corner.
const char* const VERTEX = R"(
uniform vec2 scale;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
}
)";

// The one-channel font texture arrives in red and scales only the alpha, so a glyph's edge fades
// out while its colour stays that of the vertex.
const char* const FRAGMENT = R"(
uniform sampler2D font;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(font, vUv).r);
}
)";
}  // namespace

ImGuiGlRenderer::ImGuiGlRenderer(GlslDialect dialect, const unsigned char* fontPixels, int width, int height) {
    std::string error;
    _valid = _program.Build(dialect, VERTEX, FRAGMENT, error);
    if (!_valid) Log::Error("The console's shaders failed: " + error);
    _scaleUniform = _program.Uniform("scale");
    _fontUniform = _program.Uniform("font");
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array records the index buffer binding and, through each glVertexAttribPointer,
    // the buffer bound to GL_ARRAY_BUFFER at that moment. Both buffers must therefore be bound
    // after it and before the attributes are described.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four packed bytes; GL_TRUE maps 0 to 255 onto 0.0 to 1.0, as the fragment
    // shader expects.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps: without this line
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are `width` single bytes with no padding. GL assumes rows aligned to 4 bytes by
    // default, which would skew the glyphs whenever the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, fontPixels);
}

ImGuiGlRenderer::~ImGuiGlRenderer() {
    glDeleteTextures(1, &_fontTexture);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void ImGuiGlRenderer::Draw(const ImDrawData& data, int width, int height) {
    // The display size is divided by below, so a zero one has to stop here.
    if (!_valid || width <= 0 || height <= 0 || data.DisplaySize.x <= 0.0f || data.DisplaySize.y <= 0.0f) return;
    const float toPixelsX = static_cast<float>(width) / data.DisplaySize.x;
    const float toPixelsY = static_cast<float>(height) / data.DisplaySize.y;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the target's alpha gathers coverage: 0.5 drawn
    // over 0 gives 0.5, where GL_SRC_ALPHA would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(_program.Id());
    // Maps display points to clip space, which is 2 units wide: for a width of 800 the scale is
    // 0.0025, so x = 400 lands at 400 * 0.0025 - 1 = 0, the middle.
    glUniform2f(_scaleUniform, 2.0f / data.DisplaySize.x, 2.0f / data.DisplaySize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glUniform1i(_fontUniform, 0);
    glBindVertexArray(_vertexArray);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // New storage goes to the same buffer name, so the attribute pointers set in the
        // constructor stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) continue;  // the console adds none
            const ImVec4 clip = command.ClipRect;
            // Clip rectangles come in display points but the scissor wants pixels. With 300 points
            // shown on 600 pixels, a clip from y 10 to 50 becomes 20 to 100, and the scissor
            // starts at 600 - 100 = 500 with height 80.
            const float left = (clip.x - data.DisplayPos.x) * toPixelsX;
            const float top = (clip.y - data.DisplayPos.y) * toPixelsY;
            const float right = (clip.z - data.DisplayPos.x) * toPixelsX;
            const float bottom = (clip.w - data.DisplayPos.y) * toPixelsY;
            // An inverted rectangle would give glScissor a negative size, which is a GL error.
            if (right <= left || bottom <= top) continue;
            // GL's scissor counts from the bottom.
            glScissor(static_cast<GLint>(left), static_cast<GLint>(static_cast<float>(height) - bottom), static_cast<GLsizei>(right - left),
                      static_cast<GLsizei>(bottom - top));
            // IdxOffset counts indices while GL wants a byte offset into the bound index buffer: 6
            // becomes 12 with two-byte indices.
            DrawCalls::Elements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(command.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    // Left on, the last command's rectangle would also clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::gl
