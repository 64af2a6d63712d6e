/*
 * Appends convex polygons to one shared vertex and index list, so each polygon's indices are
 * offset by the vertices already there.
 */
#include "engine/render/gl/ui/UiDrawList.h"

namespace engine::gl {

void UiDrawList::AddPolygon(const Vec2* points, const Vec2* uvs, int count, ColorRGBA color, UiTexture texture) {
    if (count < 3 || color.a <= 0.0f) return;  // nothing would show
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    const float picture = texture == UiTexture::Picture ? 1.0f : 0.0f;
    for (int i = 0; i < count; ++i) _vertices.push_back({points[i], uvs[i], color, picture});
    // A quad added after 8 vertices gives the triangles 8, 9, 10 and 8, 10, 11.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(first);
        _indices.push_back(first + static_cast<std::uint32_t>(i));
        _indices.push_back(first + static_cast<std::uint32_t>(i + 1));
    }
}

}  // namespace engine::gl
