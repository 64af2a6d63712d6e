#pragma once
// Building blocks for physics scenes in tests: colliders and bodies in one line, a component that
// records the contacts its object receives, and the game's layer names for the length of a test.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace testing_support {

// Records every trigger entry and collision its object receives, with the other side's name.
class ContactRecorder : public engine::Component {
public:
    struct CollisionEntry {
        std::string other;  // name of the other collider's object
        engine::Vec3 point;
        engine::Vec3 normal;
        engine::Vec3 relativeVelocity;
        bool otherHasBody = false;
    };
    std::vector<std::string> triggers;  // names of the other colliders' objects, in report order
    std::vector<CollisionEntry> collisions;
    // When set, trigger entries are also written here as "Receiver<-Other" (it outlives the recorder).
    std::vector<std::string>* journal = nullptr;
    // Runs after recording a trigger entry (to destroy or disable things from inside a report).
    std::function<void(engine::Collider& other)> onTrigger;

protected:
    void OnTriggerEntry(engine::Collider& other) override;
    void OnCollision(const engine::Collision& collision) override;
};

engine::SceneObject& AddBox(engine::Scene& scene, const std::string& name, engine::Vec3 position, engine::Vec3 size, bool trigger = false);
engine::SceneObject& AddSphere(engine::Scene& scene, const std::string& name, engine::Vec3 position, float radius, bool trigger = false);
// A rigid body (with the given mode) and a sphere collider on one object.
engine::SceneObject& AddBodySphere(engine::Scene& scene, const std::string& name, engine::Vec3 position, float radius, bool kinematic,
                                   bool trigger = false);
// A character controller of radius 0.5 and height 2, centred on the object.
engine::CharacterController& AddController(engine::Scene& scene, const std::string& name, engine::Vec3 position);
// A closed cube mesh of edge `size`, centred on the object's origin (12 triangles, outward).
void SetCubeMesh(engine::MeshCollider& mesh, float size);

// Names the layers the game's content names, and puts the engine's own names back afterwards.
class ScopedGameLayers {
public:
    static constexpr int PLAYER = 8;
    static constexpr int IGNORE_COLLISION_WITH_PLAYER = 9;
    ScopedGameLayers();
    ~ScopedGameLayers();
    ScopedGameLayers(const ScopedGameLayers&) = delete;
    ScopedGameLayers& operator=(const ScopedGameLayers&) = delete;
};

}  // namespace testing_support
