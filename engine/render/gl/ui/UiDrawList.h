#pragma once
// One frame of the user interface as triangles: positions in drawable pixels (lower-left origin,
// y up), texture coordinates, a colour and the texture they read per vertex. Built without a GL
// context; the renderer uploads it as it is.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine::gl {

// What a polygon reads: the glyph atlas's coverage (text, and its white corner for plain
// rectangles) or the picture atlas's colours (sprites). Both in one draw call, so that the
// drawing order stays the list's order.
enum class UiTexture { Coverage = 0, Picture = 1 };

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    ColorRGBA color;
    float picture = 0.0f;  // 1 for UiTexture::Picture: a vertex attribute the shader selects by
};

class UiDrawList {
public:
    // A convex polygon, its points in order around it, filled as a fan from the first.
    void AddPolygon(const Vec2* points, const Vec2* uvs, int count, ColorRGBA color, UiTexture texture = UiTexture::Coverage);
    // Corners in order: lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const Vec2 (&points)[4], const Vec2 (&uvs)[4], ColorRGBA color) { AddPolygon(points, uvs, 4, color); }
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace engine::gl
