#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        r->loops = loops < 0 ? -1 : loops;
        r->loopType = type;
        if (r->owner != 0 && r->loops < 0) {
            // It would hold its sequence at this step for ever.
            Log::Warning("A step of a sequence can't loop without end: it plays once there");
            r->loops = 1;
        }
    }
    return *this;
}

float Tween::Duration() const {
    const TweenRecord* r = Record();
    return r ? r->duration : 0.0f;
}

}  // namespace engine
