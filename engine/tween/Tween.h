#pragma once
// A handle to one tween: a value moving from where it is to a target over a duration. Made by
// the Tweens functions; by default it eases out-quad, counts scaled game time, plays once and
// ends when complete.
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    Tween& SetEase(Ease ease);
    // Plays `loops` times (-1: without end); `type` says how the later loops play.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds per loop; 0 once ended.
    float Duration() const;
};

}  // namespace engine
