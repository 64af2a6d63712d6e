/*
 * Builds small physics scenes for tests and records what their objects touch. The Add functions
 * create a named object, place it and give it its collider, body or controller, and most hand back
 * the object so a test can attach a ContactRecorder to it. The recorder copies what it is told
 * into plain lists that a test reads after stepping the scene.
 */
#include "support/PhysicsTestHelpers.h"

namespace testing_support {

// The names are recorded before onTrigger runs, because that callback may destroy either object
// and no member may be touched after it.
void ContactRecorder::OnTriggerEntry(engine::Collider& other) {
    triggers.push_back(other.GetSceneObject().Name());
    if (journal) journal->push_back(GetSceneObject().Name() + "<-" + other.GetSceneObject().Name());
    if (onTrigger) onTrigger(other);
}

void ContactRecorder::OnCollision(const engine::Collision& collision) {
    // The name and vectors are copied, so an entry can still be read once the other object is
    // gone.
    collisions.push_back({collision.collider->GetSceneObject().Name(), collision.point, collision.normal, collision.relativeVelocity,
                          collision.rigidBody != nullptr});
}

namespace {
template <class T>
T& AddPlaced(engine::Scene& scene, const std::string& name, engine::Vec3 position, bool trigger) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    T& collider = object.AddComponent<T>();
    collider.SetIsTrigger(trigger);
    return collider;
}
}  // namespace

engine::SceneObject& AddBox(engine::Scene& scene, const std::string& name, engine::Vec3 position, engine::Vec3 size, bool trigger) {
    auto& box = AddPlaced<engine::BoxCollider>(scene, name, position, trigger);
    box.SetSize(size);
    return box.GetSceneObject();
}

engine::SceneObject& AddSphere(engine::Scene& scene, const std::string& name, engine::Vec3 position, float radius, bool trigger) {
    auto& sphere = AddPlaced<engine::SphereCollider>(scene, name, position, trigger);
    sphere.SetRadius(radius);
    return sphere.GetSceneObject();
}

engine::SceneObject& AddBodySphere(engine::Scene& scene, const std::string& name, engine::Vec3 position, float radius, bool kinematic,
                                   bool trigger) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& body = object.AddComponent<engine::RigidBody>();
    body.SetIsKinematic(kinematic);
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return object;
}

engine::CharacterController& AddController(engine::Scene& scene, const std::string& name, engine::Vec3 position) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    // No size is set here, so the radius and height promised in the header are the controller's
    // own defaults.
    return object.AddComponent<engine::CharacterController>();
}

void SetCubeMesh(engine::MeshCollider& mesh, float size) {
    // Half the edge: size 2 puts the corners at -1 and 1. Below, each triangle runs
    // counterclockwise seen from outside; swapping two of its indices would turn its normal
    // inward.
    const float h = size * 0.5f;
    std::vector<engine::Vec3> v{{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    std::vector<int> t{0, 2, 1, 0, 3, 2,   // back (-z)
                       4, 5, 6, 4, 6, 7,   // front (+z)
                       0, 1, 5, 0, 5, 4,   // bottom
                       3, 7, 6, 3, 6, 2,   // top
                       0, 4, 7, 0, 7, 3,   // left
                       1, 2, 6, 1, 6, 5};  // right
    mesh.SetMesh(std::move(v), std::move(t));
}

ScopedGameLayers::ScopedGameLayers() {
    engine::Layers::SetName(PLAYER, "Player");
    engine::Layers::SetName(IGNORE_COLLISION_WITH_PLAYER, "Ignore Collision With Player");
}

// This resets the names rather than restoring those found at construction, so two of these objects
// must not overlap.
ScopedGameLayers::~ScopedGameLayers() { engine::Layers::ResetNames(); }

}  // namespace testing_support
