/*
 * Forwards tween settings through the handle: the ease goes straight into the record, while loops
 * go through the system, which may adjust them.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSystem* system = TweenSystem::FromId(_id)) system->SetLoops(_id, loops, type);
    return *this;
}

float Tween::Duration() const {
    const TweenRecord* r = Record();
    return r ? r->duration : 0.0f;
}

}  // namespace engine
