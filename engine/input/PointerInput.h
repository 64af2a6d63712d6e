#pragma once
// Pointer events (touch or mouse) queued by the host or a test and delivered in the frame's input
// pass. A press goes to the element under it; that pointer's drags and its release (or its
// cancel, when the system takes the touch) go to the same element, each with the movement since
// the pointer's previous event, in drag units (DragUnits.h). A press on a control
// drawn over the scene (IInputCapture: the console's field) reaches no element, nor do its drags,
// release or cancel.
#include <deque>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Engine;

class PointerInput : public EngineSystem {
public:
    static constexpr SystemOrder ORDER = SystemOrder::Pointers;
    explicit PointerInput(Engine& engine) : _engine(engine) {}

    void PointerDown(int pointerId, Vec2 position) { _queue.push_back({Kind::Down, pointerId, position}); }
    void PointerMove(int pointerId, Vec2 position) { _queue.push_back({Kind::Move, pointerId, position}); }
    void PointerUp(int pointerId, Vec2 position) { _queue.push_back({Kind::Up, pointerId, position}); }
    void PointerCancel(int pointerId, Vec2 position) { _queue.push_back({Kind::Cancel, pointerId, position}); }
    void Queue(const PointerEvent& event) { _queue.push_back(event); }
    bool IsPressed(int pointerId) const { return _pressed.contains(pointerId); }

    void DeliverInput() override;
    void OnSceneChanged() override { _pressed.clear(); }

private:
    Engine& _engine;
    using Kind = PointerEvent::Kind;
    using Queued = PointerEvent;
    struct Press {
        Ref<SceneObject> receiver;
        Vec2 lastPosition;
    };

    SceneObject* FindReceiver(Vec2 position) const;
    bool Captured(Vec2 position) const;

    std::deque<Queued> _queue;
    std::unordered_map<int, Press> _pressed;
};

}  // namespace engine
