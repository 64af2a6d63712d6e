/*
 * Walks the component list of the active scene once and files each component under the types it
 * can be cast to, so one component may land in several lists. Refresh has Stale compare the scene
 * with what the last walk saw, and calls Gather only on a difference. Between walks the lists keep
 * their entries, so a reference may have gone null by the time it is read, which ElementAt checks
 * for.
 */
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

template <class T>
void Collect(engine::Component* c, std::vector<engine::Ref<T>>& into) {
    if (auto* typed = dynamic_cast<T*>(c)) into.emplace_back(typed);
}

// A character controller is an enemy's body, which walks: not part of the level's shape.
bool IsStaticSolid(const engine::Collider& collider) {
    // Judged once, while gathering: a collider that becomes a trigger or gains a body later keeps
    // its place until the next walk.
    return !collider.IsTrigger() && collider.AttachedRigidBody() == nullptr &&
           dynamic_cast<const engine::CharacterController*>(&collider) == nullptr;
}

}  // namespace

void SceneIndex::Clear() {
    _scene = nullptr;
    _componentCount = 0;
    _aims.clear();
    _bullets.clear();
    _enemies.clear();
    _hitBoxes.clear();
    _exitDoors.clear();
    _buttons.clear();
    _hitTargets.clear();
    _staticColliders.clear();
}

bool SceneIndex::Stale(const engine::Scene& scene) const {
    // After Clear the stored scene is null and matches no scene, so the next Refresh gathers. The
    // pointer is only compared here, never followed.
    if (&scene != _scene || scene.AllComponents().size() != _componentCount) return true;
    for (const auto& bullet : _bullets) {
        if (!bullet) return true;
    }
    return false;
}

void SceneIndex::Refresh(engine::Engine& engine) {
    const engine::Scene& scene = engine.ActiveScene();
    if (Stale(scene)) Gather(scene);
}

void SceneIndex::Gather(const engine::Scene& scene) {
    Clear();
    _scene = &scene;
    _componentCount = scene.AllComponents().size();
    for (engine::Component* c : scene.AllComponents()) {
        Collect(c, _aims);
        Collect(c, _bullets);
        Collect(c, _enemies);
        Collect(c, _hitBoxes);
        Collect(c, _exitDoors);
        Collect(c, _buttons);
        if (const auto* target = dynamic_cast<const engine::IPointerHitTarget*>(c)) _hitTargets.push_back({c, target});
        if (auto* collider = dynamic_cast<engine::Collider*>(c); collider && IsStaticSolid(*collider)) {
            _staticColliders.emplace_back(collider);
        }
    }
}

const engine::Component* SceneIndex::ElementAt(engine::Vec2 screenPoint) const {
    const engine::Component* best = nullptr;
    int bestOrder = 0;
    for (const HitTarget& t : _hitTargets) {
        const engine::Component* c = t.component.Get();
        // The null test must come first: `target` points into the same component and may be
        // followed only while that is still there.
        if (c == nullptr || !c->IsActiveAndEnabled() || !t.target->ContainsScreenPoint(screenPoint)) continue;
        const int order = t.target->HitOrder();
        // On equal orders the later element wins: orders 3, 5, 5 give the third. The null test
        // lets a first element with a negative order win over the initial 0.
        if (best == nullptr || order >= bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace Autoplay
