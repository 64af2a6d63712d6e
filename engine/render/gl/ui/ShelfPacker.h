#pragma once
// Places rectangles in a square texture in shelves: left to right along a shelf as tall as its
// tallest rectangle, then a new shelf below. The glyph atlas and the picture atlas pack this way.
#include <algorithm>

namespace engine::gl {

class ShelfPacker {
public:
    static constexpr int PADDING = 1;  // between rectangles, so that filtering does not bleed

    explicit ShelfPacker(int size) : _size(size) {}

    // Empty again, the first shelf starting at `x` and already `height` tall (room kept in the
    // corner for something of the owner's).
    void Reset(int x = 0, int height = 0) {
        _shelfX = x;
        _shelfY = 0;
        _shelfHeight = height;
    }
    // A larger square: what is placed stays where it is, and the open shelf reaches further.
    void Grow(int size) { _size = std::max(_size, size); }

    // The top-left corner for a `width` × `height` rectangle; false, with nothing changed, when it
    // does not fit (so that after Grow the open shelf is still there to use).
    bool Place(int width, int height, int& x, int& y) {
        int atX = _shelfX;
        int atY = _shelfY;
        int shelfHeight = _shelfHeight;
        if (atX + width > _size) {  // the next shelf down
            atY += _shelfHeight + PADDING;
            atX = 0;
            shelfHeight = 0;
        }
        if (width > _size || atY + height > _size) return false;
        x = atX;
        y = atY;
        _shelfX = atX + width + PADDING;
        _shelfY = atY;
        _shelfHeight = std::max(shelfHeight, height);
        return true;
    }

    int Size() const { return _size; }

private:
    int _size;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};

}  // namespace engine::gl
