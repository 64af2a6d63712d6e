#pragma once
// The one texture the user interface draws from: rasterized glyphs packed in shelves, and a white
// corner that plain rectangles sample, so that a whole frame of the interface is one draw call.
// CPU-side data; the renderer uploads it when it changed. When a glyph no longer fits, the atlas
// starts over empty and says so, and the caller lays the frame out again.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/gl/ui/FontFace.h"
#include "engine/render/gl/ui/ShelfPacker.h"

namespace engine::gl {

struct AtlasGlyph {
    Vec2 uvMin;  // texture coordinates of the bitmap's top-left corner (v down the rows)
    Vec2 uvMax;
    int width = 0;  // bitmap size and placement in atlas pixels, as FontFace::Rasterize gives them
    int height = 0;
    int left = 0;
    int top = 0;
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_SIZE = 1024;
    static constexpr int WHITE_SIZE = 2;  // texels of full coverage in the top-left corner
    static constexpr int PADDING = ShelfPacker::PADDING;
    static constexpr int MAX_PIXEL_SIZE = 256;

    explicit GlyphAtlas(int size = DEFAULT_SIZE);

    // The glyph of `codepoint` in `face` at a whole pixel size, rasterized on first use. Null when
    // it cannot fit even in an empty atlas; when it fits only after starting over, `restarted` is
    // set and earlier glyphs are gone.
    const AtlasGlyph* Glyph(const FontFace& face, char32_t codepoint, int pixelSize, bool& restarted);
    // A texture coordinate inside the white corner.
    Vec2 WhiteUv() const;

    int Size() const { return _size; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Bumped by every change of the pixels, so that the renderer uploads only after one.
    std::uint64_t Version() const { return _version; }
    std::size_t GlyphCount() const { return _glyphs.size(); }

private:
    using Key = std::tuple<const FontFace*, char32_t, int>;
    void Clear();

    int _size;
    std::vector<std::uint8_t> _pixels;
    std::map<Key, AtlasGlyph> _glyphs;
    ShelfPacker _packer;
    std::uint64_t _version = 1;
};

}  // namespace engine::gl
