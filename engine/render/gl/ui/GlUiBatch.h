#pragma once
// Draws a UiDrawList in one call from two textures: the glyph atlas (coverage in one channel:
// white texels for rectangles, glyph coverage for text) and the picture atlas (the sprites'
// colours), each vertex saying which it reads. Needs the GL context current while it lives.
#include <cstdint>

#include <epoxy/gl.h>

#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamingBuffer.h"

namespace engine::gl {

class GlyphAtlas;
class SpriteAtlas;
class UiDrawList;

class GlUiBatch {
public:
    explicit GlUiBatch(GlslDialect dialect);
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    // Into the bound framebuffer of `width` x `height` pixels, blended over what is there.
    // Without pictures, a polygon that reads one shows nothing.
    void Draw(const UiDrawList& list, const GlyphAtlas& atlas, const SpriteAtlas* pictures, int width, int height);
    void Draw(const UiDrawList& list, const GlyphAtlas& atlas, int width, int height) { Draw(list, atlas, nullptr, width, height); }

private:
    // A texture and what was last put in it, so that an atlas is uploaded only after a change.
    struct AtlasTexture {
        GLuint id = 0;
        const void* atlas = nullptr;
        std::uint64_t version = 0;
    };
    template <class Atlas>
    static void Upload(AtlasTexture& texture, const Atlas& atlas, GLint internalFormat, GLenum format);

    ShaderProgram _program;
    bool _valid = false;
    GLint _viewportUniform = -1;
    GLint _atlasUniform = -1;
    GLint _picturesUniform = -1;
    GLuint _vertexArray = 0;
    StreamingBuffer _vertices;
    StreamingBuffer _indices;
    AtlasTexture _glyphs;
    AtlasTexture _pictures;
};

}  // namespace engine::gl
