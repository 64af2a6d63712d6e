#include "engine/render/PlayAreaFraming.h"

#include <algorithm>

namespace engine {

float PlayAreaFraming::Distance(float authoredDistance, float tanHalfFov, float aspect, const PlayArea& area,
                                const FramingSettings& settings) {
    if (tanHalfFov <= 0.0f || aspect <= 0.0f) return authoredDistance;
    const float perUnitWidth = 2.0f * tanHalfFov * aspect;  // plane width seen per unit of distance
    const float wanted = std::min(settings.minVisibleWidth, area.Size().x);
    return std::max(authoredDistance, wanted / perUnitWidth);
}

Vec2 PlayAreaFraming::HalfView(float distance, float tanHalfFov, float aspect) {
    const float halfHeight = distance * tanHalfFov;
    return {halfHeight * aspect, halfHeight};
}

float PlayAreaFraming::Axis(float current, float focus, float subject, float authored, float halfView, float deadZone, float margin,
                            float areaMin, float areaMax) {
    if (2.0f * halfView >= areaMax - areaMin) {
        // The whole area fits: the designer's framing, shifted only to bring all of the area in.
        return std::clamp(authored, areaMax - halfView, areaMin + halfView);
    }
    float center = current;
    const float dead = deadZone * halfView;
    if (focus > center + dead) center = focus - dead;
    if (focus < center - dead) center = focus + dead;
    // The look-ahead may lead the focus away from the subject; the subject itself stays in view.
    const float reach = std::max(halfView - margin, 0.0f);
    center = std::clamp(center, subject - reach, subject + reach);
    return std::clamp(center, areaMin + halfView, areaMax - halfView);
}

Vec2 PlayAreaFraming::Center(Vec2 current, Vec2 focus, Vec2 subject, Vec2 authored, Vec2 halfView, const PlayArea& area,
                             const FramingSettings& settings) {
    return {Axis(current.x, focus.x, subject.x, authored.x, halfView.x, settings.deadZone.x, settings.margin, area.min.x, area.max.x),
            Axis(current.y, focus.y, subject.y, authored.y, halfView.y, settings.deadZone.y, settings.margin, area.min.y, area.max.y)};
}

}  // namespace engine
