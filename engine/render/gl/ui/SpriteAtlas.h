#pragma once
// The interface's pictures in one RGBA texture, placed in shelves as each is first drawn. Colours
// are kept multiplied by their alpha, so that filtering at a picture's edge blends towards clear
// rather than towards the black of its transparent pixels (the shader divides again). CPU-side
// data; the renderer uploads it when it changed.
//
// When a picture no longer fits, the texture grows to twice its side (up to MAX_SIZE): what is
// placed stays in place, but every texture coordinate given before changes, so the caller lays
// the frame out again, as it does when the glyph atlas starts over.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/gl/ui/ShelfPacker.h"

namespace engine {
class Sprite;
}

namespace engine::gl {

struct AtlasPicture {
    Vec2 uvMin;  // texture coordinates of the middle of the picture's top-left texel (v down the rows)
    Vec2 uvMax;  // and of its bottom-right one
};

class SpriteAtlas {
public:
    static constexpr int INITIAL_SIZE = 256;
    // Every OpenGL ES 3.0 device takes a texture of this side.
    static constexpr int MAX_SIZE = 2048;

    explicit SpriteAtlas(int size = INITIAL_SIZE);

    // Where `sprite` is, placed on first use. Nullopt for a sprite without pixels or one that does
    // not fit even a texture of MAX_SIZE; `grew` is set when placing it grew the texture.
    std::optional<AtlasPicture> Picture(const Sprite& sprite, bool& grew);

    int Size() const { return _packer.Size(); }
    // Size × Size × 4 bytes, rows from the top.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Bumped by every change of the pixels, so that the renderer uploads only after one.
    std::uint64_t Version() const { return _version; }
    std::size_t PictureCount() const { return _placed.size(); }

private:
    struct Placed {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    void GrowTo(int size);
    AtlasPicture CoordinatesOf(const Placed& placed) const;

    ShelfPacker _packer;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<int, Placed> _placed;  // by the sprite's instance id
    std::unordered_set<int> _refused;         // warned of once each
    std::uint64_t _version = 1;
};

}  // namespace engine::gl
