#pragma once
// Guides as world-space line segments: a line is itself, a sphere its three great circles, a box
// its twelve edges, a mesh the edges of its triangles. Triangles that name a vertex the mesh does
// not have are left out.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Guides.h"

namespace engine::gl {

struct GuideSegment {
    Vec3 from;
    Vec3 to;
    ColorRGBA color;
};

class GuideLines {
public:
    static constexpr int CIRCLE_SEGMENTS = 32;
    static void Append(const GuideShape& shape, std::vector<GuideSegment>& out);
};

}  // namespace engine::gl
