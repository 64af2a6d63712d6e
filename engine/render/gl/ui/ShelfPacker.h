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

    // The top-left corner for a `width` × `height` rectangle; false when it does not fit.
    bool Place(int width, int height, int& x, int& y) {
        if (width > _size || height > _size) return false;
        if (_shelfX + width > _size) {  // the next shelf down
            _shelfY += _shelfHeight + PADDING;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (_shelfY + height > _size) return false;
        x = _shelfX;
        y = _shelfY;
        _shelfX += width + PADDING;
        _shelfHeight = std::max(_shelfHeight, height);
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
