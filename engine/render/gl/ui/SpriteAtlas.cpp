/*
 * Packs sprites into one growing RGBA pixel buffer and hands out their texture coordinates.
 * Picture looks a sprite up by its instance id; on a miss it asks the packer for a place, doubling
 * the buffer through GrowTo until one is found or MAX_SIZE is reached, then copies the pixels in.
 * The packer holds the side length, so _pixels must be resized together with it. Growth and
 * copying both raise _version.
 */
#include "engine/render/gl/ui/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

// The side is held between 16 and MAX_SIZE, and the buffer starts fully transparent.
SpriteAtlas::SpriteAtlas(int size) : _packer(std::clamp(size, 16, MAX_SIZE)) {
    _pixels.assign(static_cast<std::size_t>(Size()) * static_cast<std::size_t>(Size()) * 4, 0);
}

AtlasPicture SpriteAtlas::CoordinatesOf(const Placed& placed) const {
    // From the middle of the first texel to the middle of the last: filtering then never reaches
    // past the picture, and every edge is its own outer pixels, not a blend with its neighbours.
    const auto s = static_cast<float>(Size());
    const float left = static_cast<float>(placed.x) + 0.5f;
    const float top = static_cast<float>(placed.y) + 0.5f;
    // A picture 16 texels wide at x = 0 in a side of 256 runs from 0.5 / 256 to 15.5 / 256.
    return {{left / s, top / s}, {(left + static_cast<float>(placed.width - 1)) / s, (top + static_cast<float>(placed.height - 1)) / s}};
}

void SpriteAtlas::GrowTo(int size) {
    const auto oldSide = static_cast<std::size_t>(Size());
    const auto side = static_cast<std::size_t>(size);
    std::vector<std::uint8_t> grown(side * side * 4, 0);
    // The row length changes, so rows are copied one by one: from side 256 to 512, row 1 moves
    // from byte 1024 to byte 2048.
    for (std::size_t row = 0; row < oldSide; ++row) {
        std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(row * oldSide * 4), oldSide * 4,
                    grown.begin() + static_cast<std::ptrdiff_t>(row * side * 4));
    }
    _pixels.swap(grown);
    // Comes after the copy; from here on Size() reports the new side.
    _packer.Grow(size);
    ++_version;
}

// `grew` is only ever set to true, so the caller clears it beforehand. It can be true even when
// the result is nullopt, if the texture grew to its limit and the picture still did not fit.
std::optional<AtlasPicture> SpriteAtlas::Picture(const Sprite& sprite, bool& grew) {
    if (auto found = _placed.find(sprite.InstanceId()); found != _placed.end()) return CoordinatesOf(found->second);
    const int width = sprite.Width();
    const int height = sprite.Height();
    const std::vector<std::uint8_t>& rgba = sprite.Pixels();
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return std::nullopt;
    Placed placed{0, 0, width, height};
    // A failed Place changes nothing in the packer, so it can simply be tried again after each
    // doubling.
    while (!_packer.Place(width, height, placed.x, placed.y)) {
        if (Size() >= MAX_SIZE) {
            if (_refused.insert(sprite.InstanceId()).second) {
                Log::Warning("The picture " + sprite.Name() + " no longer fits the interface's texture: it is drawn as a plain rectangle");
            }
            return std::nullopt;
        }
        GrowTo(std::min(Size() * 2, MAX_SIZE));
        grew = true;
    }
    // Read only now, since the loop above may have changed the side.
    const auto side = static_cast<std::size_t>(Size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            const std::size_t to = ((static_cast<std::size_t>(placed.y + y)) * side + static_cast<std::size_t>(placed.x + x)) * 4;
            const unsigned alpha = rgba[from + 3];
            // Adding 127 rounds the division to nearest: colour 200 at alpha 128 gives 25727 / 255
            // = 100, and alpha 255 leaves the colour unchanged.
            for (int c = 0; c < 3; ++c) _pixels[to + c] = static_cast<std::uint8_t>((rgba[from + c] * alpha + 127) / 255);
            _pixels[to + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    ++_version;
    return CoordinatesOf(_placed.emplace(sprite.InstanceId(), placed).first->second);
}

}  // namespace engine::gl
