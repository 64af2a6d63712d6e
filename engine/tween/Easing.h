#pragma once
// Easing curves: how a tween's progress in time maps to its progress in value.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default: fast start, gentle arrival
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,   // pulls back a little before it goes
    OutBack,  // overshoots a little and settles
};

class Easing {
public:
    // `t` is the played fraction, 0..1; the result is 0 at 0 and 1 at 1 (the back curves leave
    // 0..1 on the way).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
