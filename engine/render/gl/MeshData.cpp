/*
 * Generates the box face by face, and the sphere and capsule from one shared grid of latitude
 * rings. The builders append vertices with outward normals and join them by 16-bit indices, two
 * triangles to a quad.
 */
#include "engine/render/gl/MeshData.h"

#include <cmath>

namespace engine::gl {

namespace {

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it:
// a sphere with stretch 0, a capsule with 0.5. Rings are doubled at the equator so that the
// cylinder between the halves has its own straight normals.
MeshData Rounded(int segments, int rings, float stretch) {
    MeshData mesh;
    const int half = rings / 2;
    std::vector<std::pair<float, float>> latitudes;  // angle from the top pole, offset along y
    for (int r = 0; r <= rings; ++r) {
        const float angle = PI * static_cast<float>(r) / static_cast<float>(rings);
        // An even `rings` puts ring `half` exactly on the equator. With 16 rings and stretch 0.5,
        // ring 8 is pushed at offsets 0.5 and -0.5, making 18 latitudes instead of 17.
        if (r == half && stretch > 0.0f) {
            latitudes.push_back({angle, stretch});
            latitudes.push_back({angle, -stretch});
        } else {
            latitudes.push_back({angle, r < half ? stretch : -stretch});
        }
    }
    for (const auto& [angle, offset] : latitudes) {
        // The first column is repeated at the end of a ring, so 24 segments give 25 vertices and
        // the quads below need no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float around = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 normal(std::sin(angle) * std::sin(around), std::cos(angle), std::sin(angle) * std::cos(around));
            mesh.vertices.push_back({normal * 0.5f + Vec3(0, offset, 0), normal});
        }
    }
    const int columns = segments + 1;
    for (int r = 0; r + 1 < static_cast<int>(latitudes.size()); ++r) {
        for (int s = 0; s < segments; ++s) {
            // `a` and `b` are neighbours on one ring, `c` and `d` the pair on the next. Indices
            // fit 16 bits while latitudes times columns stays within 65536; the default capsule
            // has 18 * 25 = 450 vertices.
            const auto a = static_cast<std::uint16_t>(r * columns + s);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + columns);
            const auto d = static_cast<std::uint16_t>(c + 1);
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

}  // namespace

MeshData MeshData::Box() {
    MeshData mesh;
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    // Faces share no corners, since a corner needs a different normal on each: 24 vertices and 36
    // indices in all.
    for (const Vec3& n : normals) {
        // Two axes across the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Vec3::Up();
        const Vec3 v = Vec3::Cross(n, u);
        const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
        const Vec3 corners[4] = {n * 0.5f - u * 0.5f - v * 0.5f, n * 0.5f + u * 0.5f - v * 0.5f, n * 0.5f + u * 0.5f + v * 0.5f,
                                 n * 0.5f - u * 0.5f + v * 0.5f};
        for (const Vec3& c : corners) mesh.vertices.push_back({c, n});
        mesh.indices.insert(mesh.indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                                                 static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    }
    return mesh;
}

MeshData MeshData::Sphere(int segments, int rings) { return Rounded(segments, rings, 0.0f); }

MeshData MeshData::Capsule(int segments, int rings) { return Rounded(segments, rings, 0.5f); }

MeshData MeshData::Of(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere: return Sphere();
        case MeshShape::Capsule: return Capsule();
        // Leaving the switch here also gives a value outside the enum a box.
        case MeshShape::Box: break;
    }
    return Box();
}

}  // namespace engine::gl
