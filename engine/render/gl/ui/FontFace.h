#pragma once
// One TrueType face (the content's DejaVu Sans, its bold), read whole into memory: glyph metrics for
// laying text out, and glyph bitmaps for the atlas. Sizes are em sizes in pixels, which is what a
// label's font size means.
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// A glyph drawn in 8-bit coverage, one byte a pixel, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the bitmap's left edge, pixels
    int top = 0;   // from the baseline up to the bitmap's top edge, pixels
    std::vector<unsigned char> coverage;
};

// Vertical metrics at a size, in pixels; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float LineHeight() const { return ascent - descent + lineGap; }
};

class FontFace {
public:
    // Null when the file cannot be read or holds no usable font.
    static std::unique_ptr<FontFace> FromFile(const std::string& path);
    static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(char32_t codepoint) const;
    // How far the pen moves after `codepoint` at `size`, kerning with `next` included (0: none).
    float Advance(char32_t codepoint, char32_t next, float size) const;
    FontMetrics Metrics(float size) const;
    GlyphBitmap Rasterize(char32_t codepoint, float size) const;

private:
    struct Info;
    explicit FontFace(std::vector<unsigned char> bytes);
    float Scale(float size) const;

    std::vector<unsigned char> _bytes;  // the face reads from these for its whole life
    std::unique_ptr<Info> _info;
    bool _valid = false;
};

}  // namespace engine::gl
