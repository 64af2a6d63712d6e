/*
 * Runs component hooks so that an exception is logged instead of reaching the caller. The
 * lifecycle calls set their flag on the component before the hook runs, so a hook that throws
 * still counts as called, and code reached from inside the hook sees the new state. The remaining
 * calls change no state and leave it to the caller to decide whether the hook is due.
 */
#include "engine/core/internal/HookCaller.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void HookCaller::LogException(const Component& c, const char* hook, const char* what) {
    Log::Exception(c.TypeName() + " on '" + c.Name() + "' threw in " + hook + ": " + what);
}

namespace {
// The component must outlive the call, because the handlers read its name afterwards.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        HookCaller::LogException(c, hook, e.what());
    } catch (...) {
        HookCaller::LogException(c, hook, "unknown exception");
    }
}
}  // namespace

void HookCaller::Create(Component& c) {
    if (c._created) return;
    c._created = true;
    Guarded(c, "OnCreate", [&] { c.OnCreate(); });
}
void HookCaller::Enable(Component& c) {
    // Set even if OnEnable throws, so deactivation still runs the matching OnDisable.
    c._enableCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}
void HookCaller::Disable(Component& c) {
    c._enableCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}
void HookCaller::Start(Component& c) {
    c._started = true;
    Guarded(c, "OnStart", [&] { c.OnStart(); });
}
void HookCaller::Frame(Component& c) {
    Guarded(c, "OnFrame", [&] { c.OnFrame(); });
}
void HookCaller::PhysicsStep(Component& c) {
    Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
}
void HookCaller::TriggerEntry(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEntry", [&] { c.OnTriggerEntry(other); });
}
void HookCaller::Collide(Component& c, const Collision& collision) {
    Guarded(c, "OnCollision", [&] { c.OnCollision(collision); });
}
void HookCaller::Destroy(Component& c) {
    // SceneLifecycle checks this flag, so a destroyed component is neither activated nor destroyed
    // again.
    c._destroyed = true;
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}
void HookCaller::Gui(Component& c) {
    Guarded(c, "OnGui", [&] { c.OnGui(); });
}
void HookCaller::Edit(Component& c) {
    Guarded(c, "OnEdit", [&] { c.OnEdit(); });
}
void HookCaller::DrawGuides(Component& c, Guides& guides) {
    Guarded(c, "OnDrawGuides", [&] { c.OnDrawGuides(guides); });
}

}  // namespace engine
