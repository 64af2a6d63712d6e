/*
 * Chainable handle that finds its TweenSystem or record through _id on each call; if the lookup
 * gives null, the call changes nothing and still returns the handle.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    if (TweenSystem* system = TweenSystem::FromId(_id)) system->Append(_id, tween.Id());
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenSystem* system = TweenSystem::FromId(_id)) system->AppendCallback(_id, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem* system = TweenSystem::FromId(_id)) system->AppendInterval(_id, seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    // Every negative count is stored as -1, while 0 is kept as it is.
    if (TweenRecord* r = Record()) r->loops = loops < 0 ? -1 : loops;
    return *this;
}

float Sequence::Duration() const {
    const TweenRecord* r = Record();
    return r ? r->totalDuration : 0.0f;
}

}  // namespace engine
