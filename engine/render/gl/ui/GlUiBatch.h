#pragma once
// Draws a UiDrawList in one call with its atlas as the texture (coverage in one channel: white
// texels for rectangles, glyph coverage for text). Needs the GL context current while it lives.
#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamingBuffer.h"

namespace engine::gl {

class GlyphAtlas;
class UiDrawList;

class GlUiBatch {
public:
    explicit GlUiBatch(GlslDialect dialect);
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    // Into the bound framebuffer of `width` x `height` pixels, blended over what is there.
    void Draw(const UiDrawList& list, const GlyphAtlas& atlas, int width, int height);

private:
    void Upload(const GlyphAtlas& atlas);

    ShaderProgram _program;
    bool _valid = false;
    GLint _viewportUniform = -1;
    GLint _atlasUniform = -1;
    GLuint _vertexArray = 0;
    StreamingBuffer _vertices;
    StreamingBuffer _indices;
    GLuint _texture = 0;
    std::uint64_t _uploadedVersion = 0;
    const GlyphAtlas* _uploadedAtlas = nullptr;
};

}  // namespace engine::gl
