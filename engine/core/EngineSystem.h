#pragma once
// A module that takes part in the frame (physics, pointer input, tweens, animators, drawing).
// The engine calls these in the frame order; every one has an empty default.
#include <concepts>

namespace engine {

class Component;

// Where a system stands in every pass of the frame: the engine calls its systems in this order,
// whatever order they were made in (made by the program, or on first use through their `Of`).
// A system type names its place as `static constexpr SystemOrder ORDER`; a type that names none
// is a program's own (the bot, a test's watcher) and comes after the engine's, in the order made.
// The places are the engine's roles, listed here once so that the order is read in one place; a
// module adds its system by adding its role where it belongs. Chosen over making every system
// when the engine is made: the core names no module above it (only their places), and a system
// no scene uses (a physics world behind a menu) costs nothing.
enum class SystemOrder {
    First,  // a program's system that must see each pass before the engine's (a timing mark)
    Application,
    Physics,
    Pointers,
    KeyboardMouse,
    Cameras,
    Animators,
    Tweens,
    Audio,
    RenderPipeline,
    Gui,
    Program,
};

// The types a system is also reached by through Engine::GetSystem, beside its own: an interface
// it serves (`using SystemAccessors = SystemAccess<IImmediateGui, IInputCapture>;`).
template <class... Types>
struct SystemAccess {};

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Physics: one fixed step of `step` seconds, after every component's OnPhysicsStep.
    virtual void FixedStep(float step) { (void)step; }
    // Queued input reaches its receivers.
    virtual void DeliverInput() {}
    // Tweens and animators, after the routine pass; scaled and real frame time.
    virtual void Advance(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    // Drawing (a window only); before the GUI pass.
    virtual void Draw() {}
    // A component is about to be freed: forget everything that points at it.
    virtual void OnComponentRemoved(Component& component) { (void)component; }
    // The active scene was replaced.
    virtual void OnSceneChanged() {}
};

// The passes of the frame that call systems, one per hook above.
enum class SystemPass { FixedStep, DeliverInput, Advance, Draw, ComponentRemoved, SceneChanged, Count };
using SystemPassSet = unsigned;
constexpr SystemPassSet PassBit(SystemPass pass) { return 1u << static_cast<unsigned>(pass); }

// The passes a system type takes part in: the hooks it overrides, found at compile time as the
// components' repeating hooks are (RepeatingHooks.h), so that a system costs nothing in a pass it
// leaves to the base. A hook whose type says it was declared below EngineSystem counts as one.
template <class T>
constexpr SystemPassSet SystemPassesOf() {
    SystemPassSet passes = 0;
    if (!requires {
            { &T::FixedStep } -> std::same_as<void (EngineSystem::*)(float)>;
        })
        passes |= PassBit(SystemPass::FixedStep);
    if (!requires {
            { &T::DeliverInput } -> std::same_as<void (EngineSystem::*)()>;
        })
        passes |= PassBit(SystemPass::DeliverInput);
    if (!requires {
            { &T::Advance } -> std::same_as<void (EngineSystem::*)(float, float)>;
        })
        passes |= PassBit(SystemPass::Advance);
    if (!requires {
            { &T::Draw } -> std::same_as<void (EngineSystem::*)()>;
        })
        passes |= PassBit(SystemPass::Draw);
    if (!requires {
            { &T::OnComponentRemoved } -> std::same_as<void (EngineSystem::*)(Component&)>;
        }) {
        passes |= PassBit(SystemPass::ComponentRemoved);
    }
    if (!requires {
            { &T::OnSceneChanged } -> std::same_as<void (EngineSystem::*)()>;
        })
        passes |= PassBit(SystemPass::SceneChanged);
    return passes;
}

template <class T>
constexpr SystemOrder SystemOrderOf() {
    if constexpr (requires { T::ORDER; }) {
        return T::ORDER;
    } else {
        return SystemOrder::Program;
    }
}

}  // namespace engine
