/*
 * Subscribes to six events of the input singleton at start and turns each one raised into an entry
 * in the event log and one more in a shared count. The handlers work independently, so a single
 * gesture can give several entries: a release that passes as a swipe to the right writes release,
 * directional_swipe and swipe, and adds three to the count. The subscriptions are held together
 * and end when the component is destroyed.
 */
#include "Support/GestureReporter.h"

#include "Support/InputSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/TypeRegistry.h"

namespace Support {

namespace {
const char* DirectionName(Support::SwipeDirection d) {
    switch (d) {
        case Support::SwipeDirection::Left: return "Left";
        case Support::SwipeDirection::Right: return "Right";
        case Support::SwipeDirection::Up: return "Up";
        case Support::SwipeDirection::Down: return "Down";
    }
    // Reached by a value outside the four cases, so the log entry still gets a readable string.
    return "?";
}
}  // namespace

void GestureReporter::OnStart() {
    auto* input = Support::InputSystem::Instance();
    // Without a registered input system nothing is subscribed, so the count stays 0 and no gesture
    // is logged.
    if (!input) return;
    _subscriptions += input->OnTouchAction.Subscribe(this, &GestureReporter::Touched);
    _subscriptions += input->OnReleaseAction.Subscribe(this, &GestureReporter::Released);
    _subscriptions += input->OnDragAction.Subscribe(this, &GestureReporter::Dragged);
    _subscriptions += input->OnCancelAction.Subscribe(this, &GestureReporter::Cancelled);
    _subscriptions += input->OnSwipeAction.Subscribe(this, &GestureReporter::Swiped);
    _subscriptions += input->OnDirectionalSwipeAction.Subscribe(this, &GestureReporter::SwipedAlong);
}

void GestureReporter::OnDestroy() {
    // Ends every subscription made at start; safe when an event's owner is gone already.
    _subscriptions.Clear();
}

void GestureReporter::Touched(engine::Vec2 position) {
    ++_count;
    engine::EventLog::Write("touch", {{"position", position}});
}
void GestureReporter::Released(engine::Vec2 position) {
    ++_count;
    engine::EventLog::Write("release", {{"position", position}});
}
void GestureReporter::Dragged(engine::Vec2 delta) {
    ++_count;
    engine::EventLog::Write("drag", {{"delta", delta}});
}
void GestureReporter::Cancelled(engine::Vec2 position) {
    ++_count;
    engine::EventLog::Write("cancel", {{"position", position}});
}
void GestureReporter::Swiped(Support::SwipeDirection direction) {
    ++_count;
    engine::EventLog::Write("swipe", {{"direction", DirectionName(direction)}});
}
void GestureReporter::SwipedAlong(engine::Vec2 direction) {
    ++_count;
    engine::EventLog::Write("directional_swipe", {{"direction", direction}});
}

}  // namespace Support
