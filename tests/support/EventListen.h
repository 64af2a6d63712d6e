#pragma once
// Subscribes a test's lambda to an event under a key (the member-function form of Subscribe is
// what the game uses; tests mostly want a closure).
#include <functional>

#include "engine/core/Event.h"

namespace testing_support {

template <class Owner, class... Args, class F>
void Listen(engine::Event<Owner, Args...>& event, const void* key, F callback) {
    event.Subscribe(key, std::function<void(Args...)>(std::move(callback)));
}

}  // namespace testing_support
