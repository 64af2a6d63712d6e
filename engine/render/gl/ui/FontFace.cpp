/*
 * Loads a TrueType font and answers questions about its glyphs through stb_truetype. Both
 * factories end in the constructor and hand out a face only if it found the font valid, so the
 * queries do not check again. Metrics, advances and bitmaps share one scale, so they agree at a
 * given size.
 */
#include "engine/render/gl/ui/FontFace.h"

#include <fstream>
#include <iterator>

// stb_truetype is compiled here alone, and static, so that no other copy (Dear ImGui ships one)
// clashes with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::gl {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes));
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> bytes) {
    // The constructor is private, out of std::make_unique's reach.
    std::unique_ptr<FontFace> face(new FontFace(std::move(bytes)));
    if (!face->_valid) return nullptr;
    return face;
}

FontFace::FontFace(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)), _info(std::make_unique<Info>()) {
    // stb_truetype trusts the offsets inside the file; the smallest table directory is 12 bytes.
    if (_bytes.size() < 12) return;
    // Index 0 is the first font of a collection, or the only one of a plain file; a negative
    // offset means there is none.
    const int offset = stbtt_GetFontOffsetForIndex(_bytes.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= _bytes.size()) return;
    // The font info keeps a pointer into the bytes, so they must not be changed or resized from
    // here on.
    _valid = stbtt_InitFont(&_info->font, _bytes.data(), offset) != 0;
}

// Defined here, where Info is complete, as its unique_ptr needs.
FontFace::~FontFace() = default;

float FontFace::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&_info->font, size); }

bool FontFace::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint)) != 0; }

float FontFace::Advance(char32_t codepoint, char32_t next, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&_info->font, static_cast<int>(codepoint), &advance, &bearing);
    const int kern = next ? stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(codepoint), static_cast<int>(next)) : 0;
    // Summed in font units, then scaled: at 2048 units per em and size 16, an advance of 1300 with
    // kerning of -100 gives 1200 * 16 / 2048 = 9.375 pixels.
    return static_cast<float>(advance + kern) * Scale(size);
}

FontMetrics FontFace::Metrics(float size) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &lineGap);
    const float scale = Scale(size);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale, static_cast<float>(lineGap) * scale};
}

GlyphBitmap FontFace::Rasterize(char32_t codepoint, float size) const {
    GlyphBitmap glyph;
    const float scale = Scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_info->font, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    // The box's y grows downwards from the baseline: y0 = -12 and y1 = 3 give a height of 15 and a
    // top of 12.
    glyph.top = -y0;
    if (glyph.width <= 0 || glyph.height <= 0) return {0, 0, x0, -y0, {}};  // a space: nothing to draw
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    stbtt_MakeCodepointBitmap(&_info->font, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                              static_cast<int>(codepoint));
    return glyph;
}

}  // namespace engine::gl
