#pragma once
// What tweens and sequences have in common as handles. A handle is a value: copy it freely, keep
// it after the tween has ended (it is then inactive and every call on it does nothing).
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    // Still playing (or waiting for its first frame); false once completed or killed.
    bool IsActive() const { return Record() != nullptr; }
    TweenId Id() const { return _id; }

    // True: counts real time, so the time scale (slow motion, the pause menu) leaves it alone.
    Self& SetIgnoreTimeScale(bool ignore = true) {
        if (TweenRecord* r = Record()) r->ignoreTimeScale = ignore;
        return Me();
    }
    // The tween also ends, quietly, once `object` is destroyed (use for getter/setter tweens whose
    // functions reach into a component).
    Self& SetLink(Object& object) {
        if (TweenRecord* r = Record()) {
            r->link = &object;
            r->hasLink = true;
        }
        return Me();
    }
    // Runs when the tween reaches its end (not when it is killed).
    Self& OnComplete(std::function<void()> callback) {
        if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
        return Me();
    }
    // Runs when the tween starts to play: once on its own, and each time a sequence reaches it.
    Self& OnStart(std::function<void()> callback) {
        if (TweenRecord* r = Record()) r->onStart = std::move(callback);
        return Me();
    }

    // Ends it where it is: the values stay, no completion callback.
    void Kill() {
        if (TweenSystem* system = TweenSystem::FromId(_id)) system->Kill(_id);
    }
    // Ends it at its end value and runs the completion callback.
    void Complete() {
        if (TweenSystem* system = TweenSystem::FromId(_id)) system->Complete(_id);
    }

protected:
    TweenRecord* Record() const {
        TweenSystem* system = TweenSystem::FromId(_id);
        return system ? system->Find(_id) : nullptr;
    }
    Self& Me() { return static_cast<Self&>(*this); }

    TweenId _id;
};

}  // namespace engine
