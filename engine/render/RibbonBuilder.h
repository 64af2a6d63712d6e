#pragma once
// Camera-facing triangles for what has no mesh of its own: polylines (line renderers), trails
// (ribbons whose colour runs with the age of each point) and particles (squares). Built on the
// CPU each frame into the draw list's vertices, which the backend draws as they are.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/DrawList.h"

namespace engine {

class LineRenderer;
class TrailRenderer;
class ParticleSystem;

class RibbonBuilder {
public:
    // Appends to `out` from now on, seen from `eye` (the camera's world position) with the
    // camera's right and up axes (particles face the camera along them). `out` must outlive the
    // calls that follow.
    void Begin(std::vector<DrawVertex>& out, Vec3 eye, Vec3 cameraRight, Vec3 cameraUp) {
        _out = &out;
        _eye = eye;
        _right = cameraRight;
        _up = cameraUp;
    }

    // A strip through `points` of the given width, each point with its own colour.
    void AddStrip(const std::vector<Vec3>& points, const std::vector<ColorRGBA>& colors, float width);
    void AddLine(const LineRenderer& line);
    // The trail as it looks at scaled game time `now`.
    void AddTrail(const TrailRenderer& trail, double now);
    void AddParticles(const ParticleSystem& particles);

private:
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, ColorRGBA ca, ColorRGBA cb, ColorRGBA cc, ColorRGBA cd);

    std::vector<DrawVertex>* _out = nullptr;  // triangles, three vertices each
    Vec3 _eye;
    Vec3 _right = Vec3::Right();
    Vec3 _up = Vec3::Up();
    std::vector<Vec3> _points;  // reused from call to call
    std::vector<ColorRGBA> _colors;
};

}  // namespace engine
