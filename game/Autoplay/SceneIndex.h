#pragma once
// The components of the active scene that the bot reads, as lists the scene keeps up to date as
// components come and go (Scene::ComponentsMatching): a frame's look costs what the listed
// components cost, with no pass over the whole scene and nothing copied.
#include <cstddef>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Collider;
class Component;
class Engine;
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

// One of the scene's lists, read as components of type T (every member is one).
template <class T>
class ComponentsOf {
public:
    class Iterator {
    public:
        explicit Iterator(std::vector<engine::Component*>::const_iterator at) : _at(at) {}
        T* operator*() const { return static_cast<T*>(*_at); }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _at != other._at; }

    private:
        std::vector<engine::Component*>::const_iterator _at;
    };

    ComponentsOf() = default;
    explicit ComponentsOf(const std::vector<engine::Component*>& list) : _list(&list) {}
    Iterator begin() const { return Iterator(_list ? _list->begin() : Empty().begin()); }
    Iterator end() const { return Iterator(_list ? _list->end() : Empty().end()); }
    std::size_t size() const { return _list ? _list->size() : 0; }

private:
    static const std::vector<engine::Component*>& Empty() {
        static const std::vector<engine::Component*> empty;
        return empty;
    }
    const std::vector<engine::Component*>* _list = nullptr;
};

class SceneIndex {
public:
    // Finds the lists of the active scene of `engine` (made there at the first look).
    void Refresh(engine::Engine& engine);
    // Forgets everything (the scene was replaced).
    void Clear();

    ComponentsOf<Ingame::Aim> Aims() const { return _aims; }
    ComponentsOf<Ingame::Bullet> Bullets() const { return _bullets; }
    ComponentsOf<Ingame::AI::AiBehaviourController> Enemies() const { return _enemies; }
    ComponentsOf<Ingame::AI::HitBox> HitBoxes() const { return _hitBoxes; }
    ComponentsOf<Ingame::ExitDoor> ExitDoors() const { return _exitDoors; }
    ComponentsOf<engine::Button> Buttons() const { return _buttons; }
    // Solid colliders without a body of their own, as they are now: the level's walls, floors and
    // platforms. Listed anew at each call (once a scene, for its map).
    const std::vector<engine::Ref<engine::Collider>>& StaticColliders();

    // The object that a press at `screenPoint` lands on, by the pointer's own rule (the topmost
    // element whose area holds the point); null when no element holds it, and the press then
    // goes to the game's input surface.
    const engine::Component* ElementAt(engine::Vec2 screenPoint) const;

private:
    ComponentsOf<Ingame::Aim> _aims;
    ComponentsOf<Ingame::Bullet> _bullets;
    ComponentsOf<Ingame::AI::AiBehaviourController> _enemies;
    ComponentsOf<Ingame::AI::HitBox> _hitBoxes;
    ComponentsOf<Ingame::ExitDoor> _exitDoors;
    ComponentsOf<engine::Button> _buttons;
    ComponentsOf<engine::Component> _hitTargets;  // each an IPointerHitTarget
    ComponentsOf<engine::Collider> _colliders;
    std::vector<engine::Ref<engine::Collider>> _staticColliders;
};

}  // namespace Autoplay
