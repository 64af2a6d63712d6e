/*
 * Records guide shapes as data, in call order. The drawing methods go through Record, which
 * appends a shape with its kind and the current colour, and then fill in the members that kind
 * uses.
 */
#include "engine/render/Guides.h"

#include <utility>

namespace engine {

// The reference points into _shapes, so it holds only until the next Record or Clear; callers fill
// it at once.
GuideShape& Guides::Record(GuideKind kind) {
    GuideShape& shape = _shapes.emplace_back();
    shape.kind = kind;
    shape.color = _color;
    return shape;
}

void Guides::DrawLine(Vec3 from, Vec3 to) {
    GuideShape& shape = Record(GuideKind::Line);
    shape.from = from;
    shape.to = to;
}

void Guides::DrawSphere(Vec3 center, float radius) {
    GuideShape& shape = Record(GuideKind::Sphere);
    shape.from = center;
    shape.radius = radius;
}

void Guides::DrawWireSphere(Vec3 center, float radius) {
    GuideShape& shape = Record(GuideKind::WireSphere);
    shape.from = center;
    shape.radius = radius;
}

void Guides::DrawWireBox(Vec3 center, Vec3 size) {
    GuideShape& shape = Record(GuideKind::WireBox);
    shape.from = center;
    shape.size = size;
}

void Guides::DrawWireMesh(std::vector<Vec3> worldVertices, std::vector<int> triangles) {
    GuideShape& shape = Record(GuideKind::WireMesh);
    shape.vertices = std::move(worldVertices);
    shape.triangles = std::move(triangles);
}

}  // namespace engine
