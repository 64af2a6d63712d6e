#include "engine/input/PointerInput.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/input/DragUnits.h"
#include "engine/input/IInputCapture.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

bool IsHandler(const Component& c) {
    return dynamic_cast<const IPointerDownHandler*>(&c) || dynamic_cast<const IPointerUpHandler*>(&c) ||
           dynamic_cast<const IDragHandler*>(&c) || dynamic_cast<const IPointerCancelHandler*>(&c);
}

// The scene keeps the components that take part in presses, so a press costs what they cost,
// not what the whole scene costs.
bool IsPointerReceiver(const Component& c) { return dynamic_cast<const IPointerHitTarget*>(&c) || IsHandler(c); }

// Only active, enabled handlers count, so an object whose handlers are all disabled lets the press
// climb to its parent.
bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && IsHandler(*c)) return true;
    }
    return false;
}

// The handlers of an element may sit on the element itself or on one of its parents.
SceneObject* HandlerObjectFor(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->ParentObject()) {
        if (HasHandler(*o)) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(SceneObject& receiver, const PointerEventData& data, Call call) {
    // Indexed, with the list read again on each pass, because a handler may add or remove
    // components and that could invalidate an iterator.
    for (std::size_t i = 0; i < receiver.Components().size(); ++i) {
        Component& c = *receiver.Components()[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&c)) {
            // A throwing handler is logged and contained here, so the remaining handlers and the
            // queued events behind this one are still delivered.
            try {
                call(*handler, data);
            } catch (const std::exception& e) {
                HookCaller::LogException(c, "pointer handler", e.what());
            } catch (...) {
                HookCaller::LogException(c, "pointer handler", "unknown exception");
            }
        }
    }
}

}  // namespace

// Areas are tried first, handlers without an area second. Null means that nobody receives the
// press.
SceneObject* PointerInput::FindReceiver(Vec2 position) const {
    Scene& scene = _engine.ActiveScene();
    const std::vector<Component*>& receivers = SceneLifecycle::ComponentsMatching(scene, &IsPointerReceiver);
    SceneObject* best = nullptr;
    int bestOrder = 0;
    for (Component* c : receivers) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* target = dynamic_cast<IPointerHitTarget*>(c)) {
            if (!target->ContainsScreenPoint(position)) continue;
            const int order = target->HitOrder();
            // The `>=` lets a later component win a tie: orders 0, 2, 2 select the third. The null
            // test lets a first target with a negative order win over the initial 0.
            if (!best || order >= bestOrder) {
                best = &c->GetSceneObject();
                bestOrder = order;
            }
        }
    }
    // The winning area settles the press even if no handler is found above it: the result is then
    // null, and neither lower areas nor the fallback below get a chance.
    if (best) return HandlerObjectFor(best);
    // Nothing with an area is under the point: the latest handler without one takes the press. An
    // object whose own area (or a child's) decides where it is pressed is no fallback.
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        Component* c = *it;
        if (!c->IsActiveAndEnabled() || dynamic_cast<IPointerHitTarget*>(c)) continue;
        if (!c->GetSceneObject().GetComponentInChildren<IPointerHitTarget>(true)) return &c->GetSceneObject();
    }
    return nullptr;
}

bool PointerInput::Captured(Vec2 position) const {
    const IInputCapture* capture = _engine.GetSystem<IInputCapture>();
    return capture != nullptr && capture->CapturesPointerAt(position);
}

void PointerInput::DeliverInput() {
    while (!_queue.empty()) {
        const Queued event = _queue.front();
        _queue.pop_front();
        switch (event.kind) {
            case Kind::Down: {
                // Kept as a press without a receiver, so that its drags and release go nowhere too.
                SceneObject* receiver = Captured(event.position) ? nullptr : FindReceiver(event.position);
                _pressed[event.pointerId] = Press{receiver, event.position};
                if (receiver) {
                    Send<IPointerDownHandler>(*receiver, {event.pointerId, event.position, Vec2::Zero()},
                                              [](IPointerDownHandler& h, const PointerEventData& d) { h.OnPointerDown(d); });
                }
                break;
            }
            case Kind::Move: {
                auto it = _pressed.find(event.pointerId);
                if (it == _pressed.end()) break;
                const Vec2 moved = event.position - it->second.lastPosition;
                if (moved.x == 0.0f && moved.y == 0.0f) break;
                it->second.lastPosition = event.position;
                if (SceneObject* receiver = it->second.receiver.Get()) {
                    Send<IDragHandler>(*receiver, {event.pointerId, event.position, DragUnits::FromPixels(moved)},
                                       [](IDragHandler& h, const PointerEventData& d) { h.OnDrag(d); });
                }
                break;
            }
            case Kind::Up:
            case Kind::Cancel: {
                auto it = _pressed.find(event.pointerId);
                if (it == _pressed.end()) break;
                const Press press = it->second;
                _pressed.erase(it);
                SceneObject* receiver = press.receiver.Get();
                if (!receiver) break;
                const PointerEventData data{event.pointerId, event.position, DragUnits::FromPixels(event.position - press.lastPosition)};
                // A cancelled press ends as a release would, but only the cancel handlers hear of it.
                if (event.kind == Kind::Up) {
                    Send<IPointerUpHandler>(*receiver, data, [](IPointerUpHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
                } else {
                    Send<IPointerCancelHandler>(*receiver, data,
                                                [](IPointerCancelHandler& h, const PointerEventData& d) { h.OnPointerCancel(d); });
                }
                break;
            }
        }
    }
}

}  // namespace engine
