#include "engine/input/PointerInput.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerUpHandler*>(c.get()) ||
            dynamic_cast<IDragHandler*>(c.get()))
            return true;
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
    for (std::size_t i = 0; i < receiver.Components().size(); ++i) {
        Component& c = *receiver.Components()[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&c)) {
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

SceneObject* PointerInput::FindReceiver(Vec2 position) const {
    const Scene& scene = Engine::Current().ActiveScene();
    SceneObject* best = nullptr;
    int bestOrder = 0;
    SceneObject* fallback = nullptr;
    for (Component* c : scene.AllComponents()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* target = dynamic_cast<IPointerHitTarget*>(c)) {
            if (!target->ContainsScreenPoint(position)) continue;
            const int order = target->HitOrder();
            if (!best || order >= bestOrder) {
                best = &c->GetSceneObject();
                bestOrder = order;
            }
        } else if (dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IPointerUpHandler*>(c) ||
                   dynamic_cast<IDragHandler*>(c)) {
            // An object whose own area (or a child's) decides where it is pressed is no fallback.
            if (!c->GetSceneObject().GetComponentInChildren<IPointerHitTarget>(true)) fallback = &c->GetSceneObject();
        }
    }
    if (best) return HandlerObjectFor(best);
    return fallback;
}

void PointerInput::DeliverInput() {
    while (!_queue.empty()) {
        const Queued event = _queue.front();
        _queue.pop_front();
        switch (event.kind) {
            case Kind::Down: {
                SceneObject* receiver = FindReceiver(event.position);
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
                const Vec2 delta = event.position - it->second.lastPosition;
                if (delta.x == 0.0f && delta.y == 0.0f) break;
                it->second.lastPosition = event.position;
                if (SceneObject* receiver = it->second.receiver.Get()) {
                    Send<IDragHandler>(*receiver, {event.pointerId, event.position, delta},
                                       [](IDragHandler& h, const PointerEventData& d) { h.OnDrag(d); });
                }
                break;
            }
            case Kind::Up: {
                auto it = _pressed.find(event.pointerId);
                if (it == _pressed.end()) break;
                const Press press = it->second;
                _pressed.erase(it);
                if (SceneObject* receiver = press.receiver.Get()) {
                    Send<IPointerUpHandler>(*receiver, {event.pointerId, event.position, event.position - press.lastPosition},
                                            [](IPointerUpHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
                }
                break;
            }
        }
    }
}

}  // namespace engine
