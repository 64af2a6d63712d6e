#pragma once
// How a camera that looks along +z at the play plane frames a rectangle of that plane (the play
// area) on a screen of any shape. Where the view is at least as large as the area on an axis, the
// authored position is kept, moved only as far as needed to show the whole area; where it is
// smaller, the view follows a focus point with a dead zone, keeps the subject a margin inside its
// edges and stays inside the area. A narrow screen pulls the camera back until a least width of
// the plane is in view (a portrait phone would otherwise show a sliver of the level), never
// further than the width of the whole area needs.
//
// Pure arithmetic on plain values, so that the game component stays a thin wrapper and every rule
// can be tried without a scene.
#include "engine/core/MathTypes.h"

namespace engine {

struct PlayArea {
    Vec2 min;  // lower-left corner on the play plane
    Vec2 max;  // upper-right corner; max >= min on both axes

    Vec2 Size() const { return max - min; }
};

struct FramingSettings {
    float minVisibleWidth = 12.0f;  // plane units seen across on the narrowest screen
    Vec2 deadZone{0.25f, 0.25f};    // share of the half view the focus may move without a follow
    float margin = 1.5f;            // plane units kept between the subject and the view's edge
};

class PlayAreaFraming {
public:
    // The distance from the camera to the plane for a screen of `aspect` (width / height) and a
    // vertical field of view whose half-angle has the tangent `tanHalfFov`.
    static float Distance(float authoredDistance, float tanHalfFov, float aspect, const PlayArea& area, const FramingSettings& settings);
    // Half the width and height of the plane seen at `distance`.
    static Vec2 HalfView(float distance, float tanHalfFov, float aspect);
    // One axis of the view's centre. `current` is where the view is now, `focus` the point it
    // follows, `subject` the point that must stay `margin` inside the view, `authored` the
    // designer's centre.
    static float Axis(float current, float focus, float subject, float authored, float halfView, float deadZone, float margin,
                      float areaMin, float areaMax);
    // Both axes.
    static Vec2 Center(Vec2 current, Vec2 focus, Vec2 subject, Vec2 authored, Vec2 halfView, const PlayArea& area,
                       const FramingSettings& settings);
};

}  // namespace engine
