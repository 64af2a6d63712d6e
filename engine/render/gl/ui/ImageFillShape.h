#pragma once
// The part of an image's rectangle that a fill amount shows, as a convex polygon (or two for a
// radial fill past half) in the rectangle's unit square: (0, 0) lower-left, (1, 1) upper-right.
// Horizontal fills grow from the left, vertical ones from the bottom, radial ones clockwise from
// the top around the centre, as charge indicators fill.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/Image.h"

namespace engine::gl {

class ImageFillShape {
public:
    // Convex polygons covering the shown part; none when nothing shows.
    static std::vector<std::vector<Vec2>> Of(ImageType type, FillMethod method, float fillAmount);
};

}  // namespace engine::gl
