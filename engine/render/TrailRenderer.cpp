/*
 * Each frame drops expired points from the front, then, while emitting, lays a new point or
 * refreshes the newest.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ColorRGBA TrailRenderer::ColorAtAge(float age) const {
    // A lifetime of 0 gives the end colour instead of dividing by zero.
    const float t = time > 0.0f ? Clamp01(age / time) : 1.0f;
    return ColorRGBA::Lerp(startColor, endColor, t);
}

void TrailRenderer::OnFrame() {
    const double now = Time::TimeSinceStart();
    while (!_points.empty() && now - _points.front().time > static_cast<double>(time)) _points.pop_front();
    // Checked after the expiry loop, so laid points still run out once emission is off.
    if (!emitting) return;
    const Vec3 position = GetTransform().Position();
    if (!_points.empty() && (position - _points.back().position).SqrMagnitude() < MIN_VERTEX_DISTANCE * MIN_VERTEX_DISTANCE) {
        _points.back().time = now;  // the head stays fresh while the object rests
        return;
    }
    _points.push_back({position, now});
}

}  // namespace engine
