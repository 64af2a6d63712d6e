#pragma once
// Guide drawing for the debug overlay: components describe lines, spheres, boxes and meshes in
// world space through OnDrawGuides(Guides&), and the overlay (or a test) reads them back as data.
// Nothing here draws; a headless run just records.
//
// For the overlay's legend a component says what its guides mean with their colour, and names the
// keys it answers to (a developer aid's controls), so that the legend lists what is on screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Scene;

enum class GuideKind { Line, Sphere, WireSphere, WireBox, WireMesh };

// One recorded guide. Which members mean something depends on `kind`.
struct GuideShape {
    GuideKind kind = GuideKind::Line;
    ColorRGBA color;
    Vec3 from;                   // Line: start; Sphere, WireSphere, WireBox: centre
    Vec3 to;                     // Line: end
    Vec3 size;                   // WireBox: full size along each world axis
    float radius = 0.0f;         // Sphere, WireSphere
    std::vector<Vec3> vertices;  // WireMesh: world positions
    std::vector<int> triangles;  // WireMesh: three indices into `vertices` per triangle
    int meaning = -1;            // index into Guides::Meanings(); -1 when none was given
};

// A key a component of the scene answers to, as the legend lists it.
struct GuideKey {
    std::string keys;    // as printed on the keyboard: "F2", "W A S D"
    std::string action;  // what they do

    bool operator==(const GuideKey& other) const = default;
};

class Guides {
public:
    // The colour of every guide recorded after this call (white at first), without a meaning.
    void SetColor(ColorRGBA color);
    // The colour and what the guides recorded after this call show, for the legend.
    void SetColor(ColorRGBA color, std::string_view meaning);
    ColorRGBA Color() const { return _color; }
    // Listed once however often it is added.
    void AddKey(std::string_view keys, std::string_view action);

    void DrawLine(Vec3 from, Vec3 to);
    void DrawSphere(Vec3 center, float radius);
    void DrawWireSphere(Vec3 center, float radius);
    void DrawWireBox(Vec3 center, Vec3 size);
    void DrawWireMesh(std::vector<Vec3> worldVertices, std::vector<int> triangles);

    const std::vector<GuideShape>& Shapes() const { return _shapes; }
    // The meanings given, each once, in the order they were first given.
    const std::vector<std::string>& Meanings() const { return _meanings; }
    // The meaning of a shape; empty when it has none.
    std::string_view MeaningOf(const GuideShape& shape) const;
    const std::vector<GuideKey>& Keys() const { return _keys; }
    void Clear();

    // Replaces what was recorded with the guides of every active and enabled component of the
    // scene. Each component starts white and without a meaning: its colour never depends on the
    // component asked before it.
    void GatherFrom(Scene& scene);

private:
    GuideShape& Record(GuideKind kind);

    ColorRGBA _color = ColorRGBA::White();
    int _meaning = -1;
    std::vector<GuideShape> _shapes;
    std::vector<std::string> _meanings;
    std::vector<GuideKey> _keys;
};

}  // namespace engine
