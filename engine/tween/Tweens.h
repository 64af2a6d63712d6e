#pragma once
// Making tweens. Each function starts a tween in the tween system (added on first use) of the
// engine its target belongs to, or of the engine it is given, and returns its handle. A tween of a target object reaches it through a Ref, so a
// target destroyed mid-tween ends the tween quietly.
//
// The library names no type above the engine core: a module offers tweens of its own types
// through To<getter, setter>(target, ...), as engine/ui/UiTweens does for fades and colours.
//
//   engine::Tweens::Scale(headline, {1.2f, 1.2f, 1.2f}, 0.5f).OnComplete([] { ... });
//   engine::Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.0f, 0.3f);
//   engine::Sequence pulse = engine::Tweens::NewSequence(GetEngine())
//       .Append(engine::Tweens::Scale(mark, {2, 2, 2}, 0.3f))
//       .Append(engine::Tweens::Scale(mark, mark.LocalScale(), 0.3f))
//       .SetLoops(-1);
#include <functional>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAccessor.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Engine;
class Object;
class Transform;

class Tweens {
public:
    static Tween Scale(Transform& transform, Vec3 scale, float duration);
    // World position.
    static Tween Move(Transform& transform, Vec3 position, float duration);
    // World x alone; y and z stay as they are at each step.
    static Tween MoveX(Transform& transform, float x, float duration);

    // A value of `target` read through GET and written through SET: member functions of the
    // target (or of a base), or functions that take it first. Read once when the tween starts,
    // written every frame; the tween ends quietly once `target` is destroyed.
    template <auto GET, auto SET, class Owner>
    requires TweenableProperty<Owner, GET, SET>
    static Tween To(Owner& target, std::type_identity_t<TweenedValue<Owner, GET>> to, float duration) {
        using Traits = TweenValueTraits<TweenedValue<Owner, GET>>;
        return Start(target, TweenAccessor::For<Owner, GET, SET>(), Traits::Pack(to), duration);
    }
    // Any float, Vec2, Vec3 or colour, read once when the tween starts and written every frame.
    template <TweenableValue T>
    static Tween To(Engine& engine, std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T to, float duration) {
        return Tween(SystemOf(engine).CreateTween(
            TweenValueTraits<T>::COMPONENTS, TweenValueTraits<T>::Pack(to), duration,
            getter ? std::function<TweenValue()>([getter] { return TweenValueTraits<T>::Pack(getter()); }) : std::function<TweenValue()>(),
            setter ? std::function<void(const TweenValue&)>([setter](const TweenValue& v) { setter(TweenValueTraits<T>::Unpack(v)); })
                   : std::function<void(const TweenValue&)>()));
    }

    static Sequence NewSequence(Engine& engine);

    // Kills, without completing, every tween whose target or link is `object`.
    static int KillTweensOf(const Object& object);
    static int KillAll(Engine& engine);
    static std::size_t ActiveCount(Engine& engine);

private:
    static TweenSystem& SystemOf(Engine& engine);
    // The tween system of the engine `target` runs in; null (with an error) for an object that is
    // in no engine's scene.
    static TweenSystem* SystemOf(const Object& target);
    // Kept apart from the template so that the accessor always matches the target's type.
    static Tween Start(Object& target, const TweenAccessor& accessor, TweenValue to, float duration);
};

}  // namespace engine
