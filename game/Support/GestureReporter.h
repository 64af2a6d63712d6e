#pragma once
// Writes the touch gestures of the built-in scene to the event log, so a headless run shows
// what the input surface made of the scripted pointer events.
#include "engine/core/Event.h"
#include "Support/SwipeDirection.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Support {

class GestureReporter : public engine::Component {
public:
    int Count() const { return _count; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Connections _subscriptions;  // ended on destruction
    void Touched(engine::Vec2 position);
    void Released(engine::Vec2 position);
    void Dragged(engine::Vec2 delta);
    void Cancelled(engine::Vec2 position);
    void Swiped(SwipeDirection direction);
    void SwipedAlong(engine::Vec2 direction);

    int _count = 0;
};

}  // namespace Support
