#pragma once
// A handle to a sequence: steps that play one after the other (tweens, callbacks, pauses). Build
// it in one go, before it plays; it starts in the frame after the one that made it. Loops restart
// from the first step, with every tween of the sequence back at its start value.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    // The tween becomes the next step: it must be new (not played yet, in no other sequence);
    // an endless one plays once here. Otherwise a warning, and nothing is added.
    Sequence& Append(Tween tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    // Plays `loops` times (-1: without end), each loop from the first step.
    Sequence& SetLoops(int loops);
    // Seconds per loop, the sum of the steps; 0 once ended.
    float Duration() const;
};

}  // namespace engine
