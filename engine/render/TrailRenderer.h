#pragma once
// A ribbon left behind a moving object, as data. While emitting, every frame adds the object's
// world position; a point fades out `time` seconds of scaled game time after it was added. The
// colour runs from `startColor` at the newest point to `endColor` at the oldest. A headless run
// keeps the points; the window's backend draws the ribbon through them.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct TrailPoint {
    Vec3 position;  // world space
    double time;    // scaled game time at which it was added
};

class TrailRenderer : public Component {
public:
    static void DeclareFields(FieldDeclarer<TrailRenderer>& fields) {
        fields.Add("time", &TrailRenderer::time).Min(0);
        fields.Add("width", &TrailRenderer::width).Min(0);
        fields.Add("startColor", &TrailRenderer::startColor);
        fields.Add("endColor", &TrailRenderer::endColor);
        fields.Add("emitting", &TrailRenderer::emitting);
    }

    bool Emitting() const { return emitting; }
    // Turning emission off keeps the points already laid; they fade out as usual.
    void SetEmitting(bool value) { emitting = value; }
    ColorRGBA StartColor() const { return startColor; }
    void SetStartColor(ColorRGBA value) { startColor = value; }
    ColorRGBA EndColor() const { return endColor; }
    void SetEndColor(ColorRGBA value) { endColor = value; }
    // Seconds a point lives.
    float Time() const { return time; }
    void SetTime(float value) { time = value < 0.0f ? 0.0f : value; }
    float Width() const { return width; }
    void SetWidth(float value) { width = value < 0.0f ? 0.0f : value; }

    // Oldest first.
    const std::deque<TrailPoint>& Points() const { return _points; }
    // The colour at a point of the given age (0: just laid, `time`: about to vanish).
    ColorRGBA ColorAtAge(float age) const;
    void Clear() { _points.clear(); }

protected:
    void OnFrame() override;
    void OnDisable() override { Clear(); }

private:
    // Points closer than this to the newest one are not added: a still object lays no ribbon.
    static constexpr float MIN_VERTEX_DISTANCE = 0.01f;

    float time = 0.5f;
    float width = 0.2f;
    ColorRGBA startColor = ColorRGBA::White();
    ColorRGBA endColor = ColorRGBA(1.0f, 1.0f, 1.0f, 0.0f);
    bool emitting = true;
    std::deque<TrailPoint> _points;
};

}  // namespace engine
