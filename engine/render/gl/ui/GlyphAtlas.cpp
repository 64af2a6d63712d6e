/*
 * Keeps rasterized glyphs in a square one-byte image and finds them again by face, codepoint and
 * pixel size. A miss is rasterized, placed by the packer and copied in; if there is no room,
 * everything but the white corner is dropped and the placement tried once more. Each change of
 * pixels raises the version that tells a renderer to upload.
 */
#include "engine/render/gl/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine::gl {

// The packer is built from the clamped size, which relies on _size being declared before it.
GlyphAtlas::GlyphAtlas(int size) : _size(std::max(size, 16)), _packer(_size) { Clear(); }

void GlyphAtlas::Clear() {
    _pixels.assign(static_cast<std::size_t>(_size) * static_cast<std::size_t>(_size), 0);
    for (int y = 0; y < WHITE_SIZE; ++y) {
        for (int x = 0; x < WHITE_SIZE; ++x) _pixels[static_cast<std::size_t>(y * _size + x)] = 255;
    }
    _glyphs.clear();
    _packer.Reset(WHITE_SIZE + PADDING, WHITE_SIZE);
    ++_version;
}

// The middle of the white block, 1/1024 for the default size: linear filtering there blends only
// the four white texels.
Vec2 GlyphAtlas::WhiteUv() const {
    const float centre = static_cast<float>(WHITE_SIZE) * 0.5f / static_cast<float>(_size);
    return {centre, centre};
}

// The pointer stays valid until the atlas restarts, as map entries do not move. `restarted` is
// only ever set to true, so the caller must clear it beforehand.
const AtlasGlyph* GlyphAtlas::Glyph(const FontFace& face, char32_t codepoint, int pixelSize, bool& restarted) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const Key key{&face, codepoint, pixelSize};
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;

    const GlyphBitmap bitmap = face.Rasterize(codepoint, static_cast<float>(pixelSize));
    int x = 0;
    int y = 0;
    if (!_packer.Place(bitmap.width, bitmap.height, x, y)) {
        Clear();
        restarted = true;
        // By now the earlier glyphs are gone and `restarted` is set, even if null is returned.
        if (!_packer.Place(bitmap.width, bitmap.height, x, y)) return nullptr;
    }
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width), bitmap.width,
                    _pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * _size + x));
    }
    // A glyph without width, such as a space may be, is remembered but changes no pixels and needs
    // no upload.
    if (bitmap.width > 0) ++_version;
    const float s = static_cast<float>(_size);
    AtlasGlyph glyph{{static_cast<float>(x) / s, static_cast<float>(y) / s},
                     {static_cast<float>(x + bitmap.width) / s, static_cast<float>(y + bitmap.height) / s},
                     bitmap.width,
                     bitmap.height,
                     bitmap.left,
                     bitmap.top};
    return &_glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine::gl
