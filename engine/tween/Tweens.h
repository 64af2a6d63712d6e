#pragma once
// Making tweens. Each function starts a tween in the current engine's tween system (added on
// first use) and returns its handle; the target is reached through a Ref, so a target destroyed
// mid-tween ends the tween quietly.
//
//   engine::Tweens::Fade(canvasGroup, 1.0f, 0.5f).OnComplete([] { engine::Time::SetTimeScale(0.0001f); });
//   engine::Sequence blink = engine::Tweens::NewSequence()
//       .Append(engine::Tweens::Color(image, red, 0.3f))
//       .Append(engine::Tweens::Color(image, image.Color(), 0.3f))
//       .SetLoops(-1);
#include <functional>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class Transform;

class Tweens {
public:
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // An image's or a label's alpha, or its whole colour.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Color(Graphic& graphic, ColorRGBA color, float duration);
    static Tween Scale(Transform& transform, Vec3 scale, float duration);
    // World position.
    static Tween Move(Transform& transform, Vec3 position, float duration);
    // World x alone; y and z stay as they are at each step.
    static Tween MoveX(Transform& transform, float x, float duration);
    // Any float, Vec2, Vec3 or colour, read once when the tween starts and written every frame.
    template <TweenableValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T to,
                    float duration) {
        TweenSystem* system = Current();
        if (!system) return {};
        return Tween(system->CreateTween(
            TweenTarget::Custom, nullptr, TweenValueTraits<T>::COMPONENTS, TweenValueTraits<T>::Pack(to), duration,
            getter ? std::function<TweenValue()>([getter] { return TweenValueTraits<T>::Pack(getter()); }) : std::function<TweenValue()>(),
            setter ? std::function<void(const TweenValue&)>([setter](const TweenValue& v) { setter(TweenValueTraits<T>::Unpack(v)); })
                   : std::function<void(const TweenValue&)>()));
    }

    static Sequence NewSequence();

    // Kills, without completing, every tween whose target or link is `object`.
    static int KillTweensOf(const Object& object);
    static int KillAll();
    static std::size_t ActiveCount();

private:
    // The current engine's tween system; null (with an error) when there is no engine.
    static TweenSystem* Current();
};

}  // namespace engine
