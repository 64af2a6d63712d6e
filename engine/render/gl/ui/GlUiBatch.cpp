/*
 * Draws a whole interface list with one indexed call, its vertices choosing between glyph coverage
 * and picture colours. The constructor builds the program, records the vertex layout in a vertex
 * array and prepares both textures. Each draw then refreshes the textures whose atlas has changed,
 * sets the blending and uniforms, streams the vertices and indices and issues the call. If the
 * shaders fail, the batch stays usable but draws nothing.
 */
#include "engine/render/gl/ui/GlUiBatch.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/SpriteAtlas.h"
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine::gl {

namespace {
// Maps pixels to clip space with y = 0 at the framebuffer's bottom: in a viewport 800 wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5. The locations 0 to 3 must match the attribute pointers set
// in the constructor.
const char* const VERTEX = R"(
uniform vec2 viewport;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float picture;
out vec2 vUv;
out vec4 vColor;
out float vPicture;
void main() {
    vUv = uv;
    vColor = color;
    vPicture = picture;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Both textures are read before the choice, because a lookup with implicit derivatives is
// undefined inside a branch that varies by pixel. A stored half-transparent red (0.5, 0, 0, 0.5)
// is divided back to (1, 0, 0, 0.5); the floor of 1/255 keeps a clear texel from dividing by zero.
// The picture flag is interpolated, so a triangle's three vertices should carry the same value.
const char* const FRAGMENT = R"(
uniform sampler2D atlas;
uniform sampler2D pictures;
in vec2 vUv;
in vec4 vColor;
in float vPicture;
out vec4 fragColor;
void main() {
    float coverage = texture(atlas, vUv).r;
    vec4 picture = texture(pictures, vUv);
    // Pictures are stored with alpha multiplied in: divided after filtering, an edge keeps its colour.
    vec4 texel = vPicture > 0.5 ? vec4(picture.rgb / max(picture.a, 1.0 / 255.0), picture.a) : vec4(1.0, 1.0, 1.0, coverage);
    fragColor = vColor * texel;
}
)";
}  // namespace

GlUiBatch::GlUiBatch(GlslDialect dialect) {
    std::string error;
    // A failure is logged and remembered, not thrown: the GL objects below are still made, and
    // Draw returns early.
    _valid = _program.Build(dialect, VERTEX, FRAGMENT, error);
    if (!_valid) Log::Error("The user interface's shaders failed: " + error);
    _viewportUniform = _program.Uniform("viewport");
    _atlasUniform = _program.Uniform("atlas");
    _picturesUniform = _program.Uniform("pictures");
    glGenVertexArrays(1, &_vertexArray);
    _vertices.Create();
    _indices.Create();
    glGenTextures(1, &_glyphs.id);
    glGenTextures(1, &_pictures.id);

    // The vertex array records the element buffer bound while it is bound, and each attribute
    // pointer records the array buffer of that moment. Both buffers must therefore be bound before
    // the pointers are set.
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
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, picture)));
    glBindVertexArray(0);

    for (GLuint texture : {_glyphs.id, _pictures.id}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter needs mipmaps, and without them the texture would be
        // incomplete; linear needs only the one level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Until pictures are given, one clear texel: the sampler always has a complete texture.
    const unsigned char clear[4] = {0, 0, 0, 0};
    // Goes to the picture texture, which the loop above leaves bound because it comes last in its
    // list. The glyph texture gets its storage at the first draw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

GlUiBatch::~GlUiBatch() {
    glDeleteTextures(1, &_pictures.id);
    glDeleteTextures(1, &_glyphs.id);
    glDeleteVertexArrays(1, &_vertexArray);
}

// Compares the atlas's address as well as its version, since two atlases can have the same version
// number. The address starts as null, so the first call uploads. The storage is specified anew
// each time, which lets the atlas size differ from the last one.
template <class Atlas>
void GlUiBatch::Upload(AtlasTexture& texture, const Atlas& atlas, GLint internalFormat, GLenum format) {
    if (texture.atlas == &atlas && texture.version == atlas.Version()) return;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of one-byte texels need not align
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, atlas.Size(), atlas.Size(), 0, format, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    texture.atlas = &atlas;
    texture.version = atlas.Version();
}

void GlUiBatch::Draw(const UiDrawList& list, const GlyphAtlas& atlas, const SpriteAtlas* pictures, int width, int height) {
    // A size of zero would also make the vertex shader divide by zero.
    if (!_valid || list.Indices().empty() || width <= 0 || height <= 0) return;
    // R8 and RGBA8 are in both OpenGL 3.3 and ES 3.0.
    Upload(_glyphs, atlas, GL_R8, GL_RED);
    if (pictures) Upload(_pictures, *pictures, GL_RGBA8, GL_RGBA);
    // This state is not put back afterwards: a later pass that needs depth testing or culling must
    // enable it itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Must come before the uniforms, which are set on the program in use.
    glUseProgram(_program.Id());
    glUniform2f(_viewportUniform, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _glyphs.id);
    glUniform1i(_atlasUniform, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _pictures.id);
    glUniform1i(_picturesUniform, 1);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the index upload, because the element buffer binding belongs to the vertex
    // array that is current.
    glBindVertexArray(_vertexArray);
    _vertices.Upload(GL_ARRAY_BUFFER, list.Vertices().data(), list.Vertices().size() * sizeof(UiVertex));
    _indices.Upload(GL_ELEMENT_ARRAY_BUFFER, list.Indices().data(), list.Indices().size() * sizeof(std::uint32_t));
    // The null pointer is an offset: indices are read from the start of the bound element buffer.
    DrawCalls::Elements(GL_TRIANGLES, static_cast<GLsizei>(list.Indices().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine::gl
