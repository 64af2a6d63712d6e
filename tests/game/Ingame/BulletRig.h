#pragma once
// Bullets as levels author them (a template with a trigger sphere on a kinematic body, copied
// into the scene and launched), the actors they meet, and walls.
#include <memory>
#include <string>
#include <vector>

#include "Ingame/AI/HitBox.h"
#include "game/Ingame/AI/TestActor.h"
#include "Ingame/ActorStats.h"
#include "Ingame/Bullet.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AuthoredFields.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

namespace ingame_tests {

// An actor of any side whose invincibility the test sets; records the damage it takes.
class ProbeActor : public TestActor {
public:
    bool invincible = false;
    bool IsInvincible() const override { return invincible; }
};
inline const testing_support::TestType<ProbeActor> probeActorRegistration{"Tests.ProbeActor"};

struct BulletTuning {
    float speed = 10.0f;
    float speedAfterPlayerReflection = 20.0f;
    int maxNumberOfBounces = 0;
    float damage = 3.0f;
};

inline engine::FieldValue RefValue(engine::Object* object) { return engine::FieldValue(object); }

// A bullet template in the engine's template store: kinematic body, trigger sphere, Bullet.
inline engine::SceneObject& MakeBulletTemplate(engine::Engine& engine, const BulletTuning& tuning = {}) {
    engine::SceneObject& bullet = engine.Templates().CreateObject("Bullet");
    bullet.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    auto& sphere = bullet.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.1f);
    sphere.SetIsTrigger(true);
    auto& component = bullet.AddComponent<Ingame::Bullet>();
    testing_support::SetAuthored(component, "speed", tuning.speed);
    testing_support::SetAuthored(component, "speedAfterPlayerReflection", tuning.speedAfterPlayerReflection);
    testing_support::SetAuthored(component, "maxNumberOfBounces", tuning.maxNumberOfBounces);
    testing_support::SetAuthored(component, "damage", tuning.damage);
    return bullet;
}

// A copy of the template at `position`, launched along `direction`.
inline Ingame::Bullet& Fire(engine::Engine& engine, const engine::SceneObject& bulletTemplate, engine::Vec3 position,
                            engine::Vec3 direction, const std::vector<engine::Ref<Ingame::ActorStats>>& ignore = {}) {
    engine::SceneObject& copy = engine.Instantiate(bulletTemplate, position, engine::Quat::Identity());
    auto& bullet = *copy.GetComponent<Ingame::Bullet>();
    bullet.Launch(direction, ignore);
    return bullet;
}

// An actor with one hit volume (a trigger sphere of radius 0.5) on its own object, on a kinematic
// body as a character's is, or static.
inline ProbeActor& AddActor(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                            Ingame::ActorSide side = Ingame::ActorSide::Enemy) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& actor = object.AddComponent<ProbeActor>();
    actor.side = side;
    auto& volume = object.AddComponent<engine::SphereCollider>();
    volume.SetRadius(0.5f);
    auto& hitBox = object.AddComponent<Ingame::AI::HitBox>();
    testing_support::SetAuthored(hitBox, "attachedStatsController", RefValue(&actor));
    return actor;
}

// A solid wall one unit thick, whose face towards -x lies at `faceX`, 20 units tall and deep.
inline engine::SceneObject& AddWallFacingLeft(engine::Scene& scene, const std::string& name, float faceX) {
    return testing_support::AddBox(scene, name, {faceX + 0.5f, 0, 0}, {1, 20, 20});
}
inline engine::SceneObject& AddWallFacingRight(engine::Scene& scene, const std::string& name, float faceX) {
    return testing_support::AddBox(scene, name, {faceX - 0.5f, 0, 0}, {1, 20, 20});
}

}  // namespace ingame_tests
