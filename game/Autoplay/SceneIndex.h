#pragma once
// The components of the active scene that the bot reads, gathered in one pass over the scene and
// gathered again only when the scene may hold new ones: another scene, a changed component count,
// or a gathered bullet gone (a bullet made and another removed in one frame keep the count).
// Reading them frame by frame then costs what they cost, not what the whole scene costs.
#include <cstddef>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Collider;
class Component;
class Engine;
class IPointerHitTarget;
class Scene;
}  // namespace engine

namespace Ingame {
class Aim;
class Bullet;
class ExitDoor;
}  // namespace Ingame

namespace Ingame::AI {
class AiBehaviourController;
class HitBox;
}  // namespace Ingame::AI

namespace Autoplay {

class SceneIndex {
public:
    struct HitTarget {
        engine::Ref<engine::Component> component;  // tells whether `target` is still there
        const engine::IPointerHitTarget* target = nullptr;
    };

    // Gathers again when the active scene of `engine` may hold components not gathered yet.
    void Refresh(engine::Engine& engine);
    // Forgets everything (the scene was replaced).
    void Clear();

    const std::vector<engine::Ref<Ingame::Aim>>& Aims() const { return _aims; }
    const std::vector<engine::Ref<Ingame::Bullet>>& Bullets() const { return _bullets; }
    const std::vector<engine::Ref<Ingame::AI::AiBehaviourController>>& Enemies() const { return _enemies; }
    const std::vector<engine::Ref<Ingame::AI::HitBox>>& HitBoxes() const { return _hitBoxes; }
    const std::vector<engine::Ref<Ingame::ExitDoor>>& ExitDoors() const { return _exitDoors; }
    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return _buttons; }
    const std::vector<HitTarget>& HitTargets() const { return _hitTargets; }
    // Solid colliders without a body of their own: the level's walls, floors and platforms.
    const std::vector<engine::Ref<engine::Collider>>& StaticColliders() const { return _staticColliders; }

    // The object that a press at `screenPoint` lands on, by the pointer's own rule (the topmost
    // element whose area holds the point); null when no element holds it, and the press then
    // goes to the game's input surface.
    const engine::Component* ElementAt(engine::Vec2 screenPoint) const;

private:
    bool Stale(const engine::Scene& scene) const;
    void Gather(const engine::Scene& scene);

    const engine::Scene* _scene = nullptr;
    std::size_t _componentCount = 0;
    std::vector<engine::Ref<Ingame::Aim>> _aims;
    std::vector<engine::Ref<Ingame::Bullet>> _bullets;
    std::vector<engine::Ref<Ingame::AI::AiBehaviourController>> _enemies;
    std::vector<engine::Ref<Ingame::AI::HitBox>> _hitBoxes;
    std::vector<engine::Ref<Ingame::ExitDoor>> _exitDoors;
    std::vector<engine::Ref<engine::Button>> _buttons;
    std::vector<HitTarget> _hitTargets;
    std::vector<engine::Ref<engine::Collider>> _staticColliders;
};

}  // namespace Autoplay
