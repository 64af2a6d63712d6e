#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenSystem* Tweens::Current() {
    if (!Engine::HasCurrent()) {
        Log::Error("A tween needs a running engine");
        return nullptr;
    }
    return &TweenSystem::Of(Engine::Current());
}

namespace {

template <class T>
Tween Make(TweenSystem* system, TweenTarget target, Object& object, T to, float duration) {
    if (!system) return {};
    return Tween(system->CreateTween(target, &object, TweenValueTraits<T>::COMPONENTS, TweenValueTraits<T>::Pack(to), duration));
}

}  // namespace

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Make(Current(), TweenTarget::CanvasGroupAlpha, group, alpha, duration);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Make(Current(), TweenTarget::GraphicAlpha, graphic, alpha, duration);
}

Tween Tweens::Color(Graphic& graphic, ColorRGBA color, float duration) {
    return Make(Current(), TweenTarget::GraphicColor, graphic, color, duration);
}

Tween Tweens::Scale(Transform& transform, Vec3 scale, float duration) {
    return Make(Current(), TweenTarget::LocalScale, transform, scale, duration);
}

Tween Tweens::Move(Transform& transform, Vec3 position, float duration) {
    return Make(Current(), TweenTarget::Position, transform, position, duration);
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) {
    return Make(Current(), TweenTarget::PositionX, transform, x, duration);
}

Sequence Tweens::NewSequence() {
    TweenSystem* system = Current();
    return system ? Sequence(system->CreateSequence()) : Sequence();
}

int Tweens::KillTweensOf(const Object& object) {
    if (!Engine::HasCurrent()) return 0;
    auto* system = Engine::Current().GetSystem<TweenSystem>();
    return system ? system->KillTweensOf(object) : 0;
}

int Tweens::KillAll() {
    if (!Engine::HasCurrent()) return 0;
    auto* system = Engine::Current().GetSystem<TweenSystem>();
    return system ? system->KillAll() : 0;
}

std::size_t Tweens::ActiveCount() {
    if (!Engine::HasCurrent()) return 0;
    auto* system = Engine::Current().GetSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

}  // namespace engine
