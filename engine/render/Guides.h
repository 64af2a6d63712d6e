#pragma once
// Guide drawing for the debug overlay: components describe lines, spheres, boxes and meshes in
// world space through OnDrawGuides(Guides&), and the overlay (or a test) reads them back as data.
// Nothing here draws; a headless run just records.
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

enum class GuideKind { Line, Sphere, WireSphere, WireBox, WireMesh };

// One recorded guide. Which members mean something depends on `kind`.
struct GuideShape {
    GuideKind kind = GuideKind::Line;
    ColorRGBA color;
    Vec3 from;                  // Line: start; Sphere, WireSphere, WireBox: centre
    Vec3 to;                    // Line: end
    Vec3 size;                  // WireBox: full size along each world axis
    float radius = 0.0f;        // Sphere, WireSphere
    std::vector<Vec3> vertices; // WireMesh: world positions
    std::vector<int> triangles; // WireMesh: three indices into `vertices` per triangle
};

class Guides {
public:
    // The colour of every guide recorded after this call (white at first).
    void SetColor(ColorRGBA color) { _color = color; }
    ColorRGBA Color() const { return _color; }

    void DrawLine(Vec3 from, Vec3 to);
    void DrawSphere(Vec3 center, float radius);
    void DrawWireSphere(Vec3 center, float radius);
    void DrawWireBox(Vec3 center, Vec3 size);
    void DrawWireMesh(std::vector<Vec3> worldVertices, std::vector<int> triangles);

    const std::vector<GuideShape>& Shapes() const { return _shapes; }
    void Clear() { _shapes.clear(); }

private:
    GuideShape& Record(GuideKind kind);

    ColorRGBA _color = ColorRGBA::White();
    std::vector<GuideShape> _shapes;
};

}  // namespace engine
