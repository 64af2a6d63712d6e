#pragma once
// How a tween reads and writes its value on a target object: two plain functions over the
// object. The tween library knows nothing of the target's type; the module that owns the type
// (transforms here, the user interface in engine/ui) names its getter and setter, and
// TweenAccessor::For makes the pair. A frame of a thousand tweens then makes one indirect call
// per tween and no call through a std::function; the alternative, an interface every tweened
// type implements, would put tween code into every such type.
#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// The value `GET` reads from an `Owner`: a member function of it (or of a base), or a function
// that takes it as its one argument.
template <class Owner, auto GET>
using TweenedValue = std::remove_cvref_t<std::invoke_result_t<decltype(GET), const Owner&>>;

// An object type with a getter and a setter of one tweenable value.
template <class Owner, auto GET, auto SET>
concept TweenableProperty = std::derived_from<Owner, Object> && std::invocable<decltype(GET), const Owner&> &&
    TweenableValue<TweenedValue<Owner, GET>> && std::invocable<decltype(SET), Owner&, TweenedValue<Owner, GET>>;

struct TweenAccessor {
    // Both take the tween's target object, which is alive whenever they are called.
    TweenValue (*get)(const Object& target) = nullptr;
    void (*set)(Object& target, const TweenValue& value) = nullptr;
    int components = 1;  // floats of the TweenValue in use, 1..4

    // One accessor per property, made once: tweens keep a pointer to it.
    template <class Owner, auto GET, auto SET>
    requires TweenableProperty<Owner, GET, SET>
    static const TweenAccessor& For() {
        using Traits = TweenValueTraits<TweenedValue<Owner, GET>>;
        static constexpr TweenAccessor ACCESSOR{
            [](const Object& target) { return Traits::Pack(std::invoke(GET, static_cast<const Owner&>(target))); },
            [](Object& target, const TweenValue& value) { std::invoke(SET, static_cast<Owner&>(target), Traits::Unpack(value)); },
            Traits::COMPONENTS,
        };
        return ACCESSOR;
    }
};

}  // namespace engine
