#pragma once
// The part of an image's rectangle that a fill amount shows, as a convex polygon (or two for a
// radial fill past half) in the rectangle's unit square: (0, 0) lower-left, (1, 1) upper-right.
// Horizontal fills grow from the left, vertical ones from the bottom, radial ones clockwise from
// the top around the centre, as charge indicators fill. Plain values of a fixed size: the
// interface is drawn every frame and its shapes allocate nothing.
#include <array>
#include <cstddef>

#include "engine/core/MathTypes.h"
#include "engine/ui/Image.h"

namespace engine::gl {

// A convex polygon, counter-clockwise.
class FillPolygon {
public:
    // A wedge of less than half a turn: the centre, its two edge points, and at most two corners.
    static constexpr std::size_t CAPACITY = 6;

    void Add(Vec2 point) { _points[_count++] = point; }
    const Vec2* begin() const { return _points.data(); }
    const Vec2* end() const { return _points.data() + _count; }
    Vec2* begin() { return _points.data(); }
    Vec2* end() { return _points.data() + _count; }
    const Vec2* data() const { return _points.data(); }
    std::size_t size() const { return _count; }
    const Vec2& operator[](std::size_t i) const { return _points[i]; }

private:
    std::array<Vec2, CAPACITY> _points{};
    std::size_t _count = 0;
};

// The polygons that cover what shows; none when nothing does.
class FillShape {
public:
    void Add(const FillPolygon& polygon) { _polygons[_count++] = polygon; }
    const FillPolygon* begin() const { return _polygons.data(); }
    const FillPolygon* end() const { return _polygons.data() + _count; }
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const FillPolygon& operator[](std::size_t i) const { return _polygons[i]; }

private:
    std::array<FillPolygon, 2> _polygons{};
    std::size_t _count = 0;
};

class ImageFillShape {
public:
    static FillShape Of(ImageType type, FillMethod method, float fillAmount);
};

}  // namespace engine::gl
