#pragma once
// The built-in shapes as triangle lists, made on the CPU once: what the backend uploads for
// MeshShape::Box, Sphere and Capsule (unit sizes as MeshRenderer describes them).
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace engine::gl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length, pointing out of the surface
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three a triangle (the backend draws both faces)

    static MeshData Box();
    // Diameter 1; `segments` around, `rings` from pole to pole.
    static MeshData Sphere(int segments = 24, int rings = 16);
    // Diameter 1, height 2 along y: two half spheres joined by a cylinder of height 1.
    static MeshData Capsule(int segments = 24, int rings = 16);
    static MeshData Of(MeshShape shape);
};

}  // namespace engine::gl
