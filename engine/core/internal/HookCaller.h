#pragma once
// Engine only (game code never includes engine/core/internal/): calls a component's hooks on the
// engine's behalf and keeps the component's lifecycle state. An exception that escapes a hook is
// logged at the exception level with the component's name and the frame goes on.
#include "engine/core/Component.h"

namespace engine {

class HookCaller {
public:
    static void Create(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Start(Component& c);
    static void Frame(Component& c);
    static void PhysicsStep(Component& c);
    static void TriggerEntry(Component& c, Collider& other);
    static void Collide(Component& c, const Collision& collision);
    static void Destroy(Component& c);
    static void Gui(Component& c);
    static void Edit(Component& c);
    static void DrawGuides(Component& c, Guides& guides);

    static bool IsStarted(const Component& c) { return c._started; }
    static bool IsCreated(const Component& c) { return c._created; }
    // Routines running on the component, kept by the scheduler.
    static int& RoutineCount(Component& c) { return c._routineCount; }
    static int RoutineCount(const Component& c) { return c._routineCount; }
    static void LogException(const Component& c, const char* hook, const char* what);
};

}  // namespace engine
