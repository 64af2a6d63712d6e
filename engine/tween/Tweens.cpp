#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

TweenSystem* Tweens::Current() {
    if (!Engine::HasCurrent()) {
        Log::Error("A tween needs a running engine");
        return nullptr;
    }
    return &TweenSystem::Of(Engine::Current());
}

Tween Tweens::Start(Object& target, const TweenAccessor& accessor, TweenValue to, float duration) {
    TweenSystem* system = Current();
    return system ? Tween(system->CreateTween(target, accessor, to, duration)) : Tween();
}

namespace {

float PositionX(const Transform& transform) { return transform.Position().x; }

void SetPositionX(Transform& transform, float x) {
    Vec3 position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
}

}  // namespace

Tween Tweens::Scale(Transform& transform, Vec3 scale, float duration) {
    return To<&Transform::LocalScale, &Transform::SetLocalScale>(transform, scale, duration);
}

Tween Tweens::Move(Transform& transform, Vec3 position, float duration) {
    return To<&Transform::Position, &Transform::SetPosition>(transform, position, duration);
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) {
    return To<&PositionX, &SetPositionX>(transform, x, duration);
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
