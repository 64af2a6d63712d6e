#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Null for an object that is neither a scene object nor a component, or whose scene has no engine;
// a component stands for the scene object it sits on.
Engine* EngineOf(const Object& target) {
    const SceneObject* object = dynamic_cast<const SceneObject*>(&target);
    if (const auto* component = dynamic_cast<const Component*>(&target)) object = &component->GetSceneObject();
    return object && object->GetScene().HasEngine() ? &object->GetEngine() : nullptr;
}

}  // namespace

TweenSystem& Tweens::SystemOf(Engine& engine) { return TweenSystem::Of(engine); }

TweenSystem* Tweens::SystemOf(const Object& target) {
    Engine* engine = EngineOf(target);
    if (!engine) {
        Log::Error("A tween of '" + target.Name() + "' needs an object of a running scene");
        return nullptr;
    }
    return &TweenSystem::Of(*engine);
}

Tween Tweens::Start(Object& target, const TweenAccessor& accessor, TweenValue to, float duration) {
    TweenSystem* system = SystemOf(target);
    return system ? Tween(system->CreateTween(target, accessor, to, duration)) : Tween();
}

namespace {

float PositionX(const Transform& transform) { return transform.Position().x; }

// Reads the position afresh at each write, so y and z moved by other code meanwhile are kept.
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

Tween Tweens::MoveX(Transform& transform, float x, float duration) { return To<&PositionX, &SetPositionX>(transform, x, duration); }

Sequence Tweens::NewSequence(Engine& engine) { return Sequence(SystemOf(engine).CreateSequence()); }

// Logs nothing for an object outside a running scene: no engine means no tweens to kill, so the
// count is 0.
int Tweens::KillTweensOf(const Object& object) {
    Engine* engine = EngineOf(object);
    auto* system = engine ? engine->GetSystem<TweenSystem>() : nullptr;
    return system ? system->KillTweensOf(object) : 0;
}

int Tweens::KillAll(Engine& engine) {
    auto* system = engine.GetSystem<TweenSystem>();
    return system ? system->KillAll() : 0;
}

std::size_t Tweens::ActiveCount(Engine& engine) {
    auto* system = engine.GetSystem<TweenSystem>();
    return system ? system->ActiveCount() : 0;
}

}  // namespace engine
