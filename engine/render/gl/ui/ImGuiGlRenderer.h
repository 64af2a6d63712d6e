#pragma once
// Draws ImGui's draw data with what OpenGL ES 3.0 / WebGL 2 also have: one program, one vertex
// array, the font as a one-channel texture, a scissor rectangle per command. Needs the GL context
// current while it lives.
#include <epoxy/gl.h>

#include "engine/render/gl/ShaderProgram.h"

struct ImDrawData;

namespace engine::gl {

class ImGuiGlRenderer {
public:
    // `fontPixels`: coverage bytes of the GUI's font atlas, `width` x `height`.
    ImGuiGlRenderer(GlslDialect dialect, const unsigned char* fontPixels, int width, int height);
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // Into the bound framebuffer of `width` x `height` pixels; ImGui's coordinates are scaled
    // from its display size to it.
    void Draw(const ImDrawData& data, int width, int height);

private:
    ShaderProgram _program;
    bool _valid = false;
    GLint _scaleUniform = -1;
    GLint _fontUniform = -1;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _fontTexture = 0;
};

}  // namespace engine::gl
