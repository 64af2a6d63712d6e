#include "Autoplay/SceneIndex.h"

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/Aim.h"
#include "Ingame/Bullet.h"
#include "Ingame/ExitDoor.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

namespace Autoplay {

namespace {

// One function per type: the scene tells its lists apart by the filter's address.
template <class T>
bool IsA(const engine::Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

template <class T>
ComponentsOf<T> ListOf(engine::Scene& scene) {
    return ComponentsOf<T>(scene.ComponentsMatching(&IsA<T>));
}

// A character controller is an enemy's body, which walks: not part of the level's shape.
bool IsStaticSolid(const engine::Collider& collider) {
    // Judged once, while gathering: a collider that becomes a trigger or gains a body later keeps
    // its place until the next walk.
    return !collider.IsTrigger() && collider.AttachedRigidBody() == nullptr &&
           dynamic_cast<const engine::CharacterController*>(&collider) == nullptr;
}

}  // namespace

void SceneIndex::Clear() { *this = SceneIndex(); }

void SceneIndex::Refresh(engine::Engine& engine) {
    // Looked up every frame: a handful of comparisons, and never a list of a scene gone.
    engine::Scene& scene = engine.ActiveScene();
    _aims = ListOf<Ingame::Aim>(scene);
    _bullets = ListOf<Ingame::Bullet>(scene);
    _enemies = ListOf<Ingame::AI::AiBehaviourController>(scene);
    _hitBoxes = ListOf<Ingame::AI::HitBox>(scene);
    _exitDoors = ListOf<Ingame::ExitDoor>(scene);
    _buttons = ListOf<engine::Button>(scene);
    _hitTargets = ComponentsOf<engine::Component>(scene.ComponentsMatching(&IsA<engine::IPointerHitTarget>));
    _colliders = ListOf<engine::Collider>(scene);
}

const std::vector<engine::Ref<engine::Collider>>& SceneIndex::StaticColliders() {
    _staticColliders.clear();
    for (engine::Collider* collider : _colliders) {
        if (IsStaticSolid(*collider)) _staticColliders.emplace_back(collider);
    }
    return _staticColliders;
}

const engine::Component* SceneIndex::ElementAt(engine::Vec2 screenPoint) const {
    const engine::Component* best = nullptr;
    int bestOrder = 0;
    for (const engine::Component* c : _hitTargets) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto* target = dynamic_cast<const engine::IPointerHitTarget*>(c);
        if (!target->ContainsScreenPoint(screenPoint)) continue;
        const int order = target->HitOrder();
        if (best == nullptr || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace Autoplay
