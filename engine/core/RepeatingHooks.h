#pragma once
// The hooks called again and again (every frame, every physics step, every GUI pass), and which
// of them a component type overrides. The scene keeps one list of receivers per hook, so a type
// that leaves a hook to the base costs nothing there, and an override may call its base version.
#include <concepts>

namespace engine {

class Component;

enum class RepeatingHook : unsigned { Frame = 0, PhysicsStep = 1, Gui = 2, Count = 3 };

// A set of RepeatingHook bits.
using RepeatingHookSet = unsigned;
constexpr RepeatingHookSet HookBit(RepeatingHook hook) { return 1u << static_cast<unsigned>(hook); }
constexpr RepeatingHookSet ALL_REPEATING_HOOKS = (1u << static_cast<unsigned>(RepeatingHook::Count)) - 1u;

// Found from the type's own declarations at compile time. `&T::OnFrame` names the member that
// lookup finds in T, and its type says which class declared it: `void (Component::*)()` when
// nothing between Component and T overrides the hook. This struct is a friend of Component, so
// the base version is reachable through T; an override declared protected or private in a
// derived class is not, and the requires-expression fails, which counts as an override too.
// Comparing the pointer values instead (`&T::OnFrame != &Component::OnFrame`) has no portable
// answer for virtual functions, and an opt-in list could be forgotten. Every doubtful case
// (an inaccessible base, a hiding overload) lands on "overrides": the engine then calls the
// empty base version, which is harmless, so no type can lose a hook it has.
template <class T>
struct RepeatingHooksOf {
    static constexpr bool FRAME = !requires {
        { &T::OnFrame } -> std::same_as<void (Component::*)()>;
    };
    static constexpr bool PHYSICS_STEP = !requires {
        { &T::OnPhysicsStep } -> std::same_as<void (Component::*)()>;
    };
    static constexpr bool GUI = !requires {
        { &T::OnGui } -> std::same_as<void (Component::*)()>;
    };
    static constexpr RepeatingHookSet SET = (FRAME ? HookBit(RepeatingHook::Frame) : 0u) |
                                            (PHYSICS_STEP ? HookBit(RepeatingHook::PhysicsStep) : 0u) |
                                            (GUI ? HookBit(RepeatingHook::Gui) : 0u);
};

}  // namespace engine
