#pragma once
// The state of one tween or sequence, as the tween system keeps it. Plain data: the system
// alone writes it; handles reach it through a generation-checked TweenId.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenValue.h"

namespace engine {

struct SequenceStep {
    enum class Kind : std::uint8_t { Tween, Callback, Interval };
    Kind kind = Kind::Tween;
    std::uint32_t tween = 0;         // Tween: the record index of the step's tween
    float duration = 0.0f;           // Interval: seconds
    std::function<void()> callback;  // Callback
};

struct TweenRecord {
    // Identity.
    std::uint32_t generation = 1;  // bumped when the tween ends, so that handles go stale
    bool live = false;             // false: free, or ended and waiting to be freed
    bool isSequence = false;
    std::uint32_t owner = 0;        // the sequence's record index when the tween is one of its steps
    bool listed = false;            // in the system's list of tweens to play (steps leave it)
    std::int64_t createdFrame = 0;  // a tween starts playing in the frame after the one that made it

    // Timing (a sequence uses these for itself).
    float duration = 0.0f;  // seconds per loop
    double elapsed = 0.0;   // seconds into the current loop (double: frame times add up exactly enough)
    int loops = 1;          // -1: endless
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;  // true: counts real time
    bool started = false;          // the start value has been read (and OnStart raised)

    // The value (tweens only).
    const TweenAccessor* accessor = nullptr;  // reads and writes targetObject; null: getter and setter
    Ref<Object> targetObject;                 // set with the accessor; the tween ends quietly once it is gone
    int components = 1;                       // floats in use in from/to
    bool hasLink = false;
    Ref<Object> link;  // an extra object whose loss ends the tween quietly
    TweenValue from;   // read when the tween starts to play
    TweenValue to;
    std::function<TweenValue()> getter;             // without an accessor; may be empty
    std::function<void(const TweenValue&)> setter;  // without an accessor; may be empty

    std::function<void()> onComplete;
    std::function<void()> onStart;

    // Sequences.
    std::vector<SequenceStep> steps;
    std::size_t currentStep = 0;
    bool stepEntered = false;
    double stepElapsed = 0.0;    // Interval steps
    float totalDuration = 0.0f;  // seconds per loop, all steps
};

}  // namespace engine
