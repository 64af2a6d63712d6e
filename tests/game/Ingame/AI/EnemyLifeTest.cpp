// An enemy's whole life in a small level read from a scene file, with the player driven through
// its input surface: the enemy patrols, notices the player entering its detection area, shows its
// mark and shoots after every pause; a bullet sent back by the dashing player changes its look,
// spares the player and kills its shooter; a bullet that meets the player when it is not
// invincible ends the level as lost; the dashing player kills another enemy outright; and the exit
// door wins the level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/Bullet.h"
#include "Ingame/Graphics/VFX/BloodSprayEffect.h"
#include "Ingame/Graphics/VFX/DetectionEffect.h"
#include "engine/content/SceneFileReader.h"
#include "engine/render/MeshRenderer.h"
#include "game/Ingame/PlayerRig.h"
#include "support/EventListen.h"

using namespace engine;
using Ingame::Bullet;

namespace {

// The floor's top is at y = 0; bodies stand on it at y = 1 (enemies: capsules of height 2) or
// 0.5 (the player: a sphere of radius 0.5). Hit volumes reach well beyond their bodies, so that a
// bullet (10 or 20 units a second, 0.2 or 0.4 a physics step) enters the volume a step before it
// would touch the solid body behind it. The player's body keeps to the plane and does not roll
// (constraints: z position and every rotation frozen), so that its aim, a child, stays level; its
// dash is slow (10 units a second), so that a bullet it dashes into meets its hit volume a step
// before its body.
const char* const LEVEL = R"({
  "assets": [
    { "type": "PlayerData", "name": "Hero", "chargeRegenerationTime": 100, "dashForce": 10, "afterDashForce": 0 },
    { "type": "Ingame.AI.AiData", "name": "Guard Tuning", "hostileSides": ["Player"], "useGravity": true,
      "isLooped": true, "speed": 2, "bulletTemplate": "Bullet", "pauseBetweenShots": 1 },
    { "type": "Ingame.AI.AiData", "name": "Brute Tuning" },
    { "type": "Engine.Render.Material", "name": "Enemy Shot", "color": [1, 0, 0] },
    { "type": "Engine.Render.Material", "name": "Returned Shot", "color": [0, 0, 1] }
  ],
  "templates": [
    { "name": "Bullet", "components": [
        { "type": "Engine.Physics.RigidBody", "isKinematic": true },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.1, "isTrigger": true },
        { "type": "Engine.Render.MeshRenderer", "mesh": "Sphere", "material": "Enemy Shot" },
        { "type": "Ingame.Bullet", "speed": 10, "speedAfterPlayerReflection": 20, "damage": 1 },
        { "type": "Ingame.Graphics.VFX.BulletSkinChanger", "reflectSkin": "Returned Shot", "bulletMeshRenderer": "Bullet" } ] },
    { "name": "Blood", "components": [
        { "type": "Ingame.Graphics.VFX.BloodSprayEffect", "effectTypes": ["Destruction"] } ] },
    { "name": "Mark", "components": [
        { "type": "Ingame.Graphics.VFX.DetectionEffect", "effectTypes": ["Detection"], "detectionImage": "Mark/Canvas/Image" } ],
      "children": [
        { "name": "Canvas", "components": [ { "type": "Engine.UI.Canvas" } ],
          "children": [ { "name": "Image", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] } ] } ] }
  ],
  "objects": [
    { "name": "Managers", "components": [
        { "type": "Support.GameController" },
        { "type": "Ingame.AI.ActorManager" },
        { "type": "Support.PoolManager" } ] },
    { "name": "Input Surface", "components": [ { "type": "Support.InputSystem" } ] },
    { "name": "Floor", "position": [0, -0.5, 0], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [80, 1, 6] } ] },
    { "name": "Player", "position": [-6, 0.5, 0], "components": [
        { "type": "Engine.Physics.RigidBody", "collisionDetection": "Continuous", "constraints": 120 },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.5 },
        { "type": "Ingame.PlayerEventController" },
        { "type": "Ingame.PlayerStatsController", "data": "Hero" },
        { "type": "Ingame.PlayerMovementController", "aim": "Aim" } ],
      "children": [
        { "name": "HitVolume", "components": [
            { "type": "Engine.Physics.SphereCollider", "radius": 1.0 },
            { "type": "Ingame.AI.HitBox", "attachedStatsController": "Player" } ] } ] },
    { "name": "Aim", "position": [1, 0, 0], "components": [
        { "type": "Ingame.Aim", "aimingOrigin": "Player", "isSaveLoadSystemIgnored": true, "sensitivity": 5 } ] },
    { "name": "P0", "position": [14, 1, 0] },
    { "name": "P1", "position": [18, 1, 0] },
    { "name": "Guard", "position": [16, 1, 0], "components": [
        { "type": "Engine.Physics.CharacterController" },
        { "type": "Ingame.AI.AiBehaviourController", "aiData": "Guard Tuning" },
        { "type": "Ingame.AI.AiStats" },
        { "type": "Ingame.AI.AiMovementController" },
        { "type": "Ingame.AI.AiPatrolController", "patrolPoints": ["P0", "P1"] },
        { "type": "Ingame.AI.AiCombatController" },
        { "type": "Ingame.AI.AiSight", "detectionAreas": ["Guard/DetectionArea"] },
        { "type": "Ingame.Graphics.VFX.EffectsManager", "effectEntities": [
            { "effectTemplate": "Blood", "effectTransform": "Guard" },
            { "effectTemplate": "Mark", "effectTransform": "Guard/Head" } ] } ],
      "children": [
        { "name": "HitVolume", "components": [
            { "type": "Engine.Physics.SphereCollider", "radius": 1.2 },
            { "type": "Ingame.AI.HitBox", "attachedStatsController": "Guard" } ] },
        { "name": "DetectionArea", "components": [
            { "type": "Engine.Physics.BoxCollider", "size": [16, 4, 4] },
            { "type": "Ingame.AI.AiDetectionArea" } ] },
        { "name": "Head", "position": [0, 1.5, 0] } ] },
    { "name": "Brute", "position": [-3, 1, 0], "components": [
        { "type": "Engine.Physics.CharacterController" },
        { "type": "Ingame.AI.AiBehaviourController", "aiData": "Brute Tuning" },
        { "type": "Ingame.AI.AiStats" },
        { "type": "Ingame.AI.AiMovementController" },
        { "type": "Ingame.AI.AiPatrolController" },
        { "type": "Ingame.AI.AiCombatController" },
        { "type": "Ingame.Graphics.VFX.EffectsManager", "effectEntities": [ { "effectTemplate": "Blood", "effectTransform": "Brute" } ] } ],
      "children": [
        { "name": "HitVolume", "components": [
            { "type": "Engine.Physics.SphereCollider", "radius": 0.6 },
            { "type": "Ingame.AI.HitBox", "attachedStatsController": "Brute" } ] } ] },
    { "name": "Exit", "position": [-20, 1, 0], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [2, 3, 3] },
        { "type": "Ingame.ExitDoor" } ] }
  ]
})";

class EnemyLife : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().Add("Level",
                                    [this](Scene& scene) { SceneFileReader::ReadText(LEVEL, "level.json", scene, world.Engine()); });
        ASSERT_TRUE(world.Engine().LoadSceneNow(0)) << (Log::Entries().empty() ? "" : Log::Entries().back().message);
        parts.FindInScene();
        guard = world.Scene().Find("Guard");
        brute = world.Scene().Find("Brute");
        playerHandle = parts.player->Handle();
        guardHandle = guard->Handle();
        bruteHandle = brute->Handle();
        testing_support::Listen(parts.game->OnLevelEnded, &outcomes, [this](bool won) {
            outcomes.push_back(won);
            if (ObjectRegistry::IsAlive(playerHandle)) velocityAtEnd = parts.body->Velocity();
        });
        world.StepFrame();  // everything starts
    }

    // The bullets in flight: the pool's copies that are out.
    std::vector<Bullet*> Flying() {
        std::vector<Bullet*> flying;
        for (Component* c : world.Scene().AllComponents()) {
            auto* bullet = dynamic_cast<Bullet*>(c);
            if (bullet && bullet->IsActiveAndEnabled() && !bullet->IsMarkedForDestruction()) flying.push_back(bullet);
        }
        return flying;
    }
    template <class T>
    int CountInScene() {
        int count = 0;
        for (Component* c : world.Scene().AllComponents()) count += (dynamic_cast<T*>(c) && !c->IsMarkedForDestruction()) ? 1 : 0;
        return count;
    }
    // Moves the player's body, as a level's geometry might deliver it (there is no walking).
    void PutPlayerAt(Vec3 position) {
        parts.player->GetTransform().SetPosition(position);
        parts.body->SetVelocity({0, 0, 0});
    }
    // A press, a drag of `pixels` (12 px is one unit at sensitivity 5 and 60 frames a second) and
    // a release on the next frame: a dash.
    void Dash(Vec2 pixels) {
        parts.Press();
        parts.DragBy(pixels);
        world.StepFrame();
        parts.Lift();
        world.StepFrame();
    }

    testing_support::TestWorld world;
    ingame_tests::PlayerParts parts{world};
    SceneObject* guard = nullptr;
    SceneObject* brute = nullptr;
    ObjectHandle playerHandle;
    ObjectHandle guardHandle;
    ObjectHandle bruteHandle;
    std::vector<bool> outcomes;
    Vec3 velocityAtEnd{-1, -1, -1};
};

TEST_F(EnemyLife, PatrolsSpotsShootsAndDiesByItsOwnReturnedBulletThenTheDoorWins) {
    // --- It patrols: to P0, then on to P1. ---
    auto* patrol = guard->GetComponent<Ingame::AI::AiPatrolController>();
    EXPECT_EQ(patrol->CurrentPatrolPointIndex(), 0);
    world.StepSeconds(0.9f);  // two units at two a second
    EXPECT_NEAR(guard->GetTransform().Position().x, 14.2f, 0.05f);
    EXPECT_EQ(patrol->CurrentPatrolPointIndex(), 0);
    world.StepSeconds(0.6f);
    EXPECT_EQ(patrol->CurrentPatrolPointIndex(), 1);
    EXPECT_NEAR(guard->GetTransform().Position().x, 15.0f, 0.15f);
    EXPECT_EQ(CountInScene<Ingame::Graphics::VFX::DetectionEffect>(), 0) << "nobody seen yet";

    // --- The player enters the detection area: the mark plays, and after the pause a shot. ---
    PutPlayerAt({11, 0.5f, 0});
    world.StepFrames(2);
    ASSERT_EQ(CountInScene<Ingame::Graphics::VFX::DetectionEffect>(), 1);
    const auto* mark = world.Scene().Find("Guard/Head")->GetComponentInChildren<Ingame::Graphics::VFX::DetectionEffect>();
    ASSERT_NE(mark, nullptr) << "the mark follows the enemy's head";
    EXPECT_TRUE(mark->ImageAnimationSequence().has_value());
    world.StepSeconds(0.9f);
    EXPECT_TRUE(Flying().empty()) << "no shot before the pause is over";
    Bullet* shot = nullptr;
    for (int frame = 0; frame < 12 && !shot; ++frame) {
        world.StepFrame();
        if (!Flying().empty()) shot = Flying().front();
    }
    ASSERT_NE(shot, nullptr) << "a shot about a second after the sighting";
    std::vector<Bullet::ReflectionType> reflections;
    testing_support::Listen(shot->OnReflect, &reflections, [&](Bullet::ReflectionType t) { reflections.push_back(t); });
    const auto* look = shot->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(look->GetMaterial()->Name(), "Enemy Shot");

    // --- The player dashes towards the bullet: it is sent back, spares the player and kills
    // its shooter, who leaves a blood spray. ---
    while (Vec3::Distance(shot->GetTransform().Position(), parts.player->GetTransform().Position()) > 3.0f) world.StepFrame();
    Dash({12, 0});  // aimed two units ahead: one at rest and one dragged
    for (int frame = 0; frame < 30 && reflections.empty(); ++frame) world.StepFrame();
    ASSERT_EQ(reflections, std::vector{Bullet::ReflectionType::Player});
    EXPECT_EQ(look->GetMaterial()->Name(), "Returned Shot") << "its look changes";
    EXPECT_GT(shot->FlyingDirection().x, 0.9f) << "back towards the enemy";
    world.StepSeconds(0.5f);
    EXPECT_FALSE(ObjectRegistry::IsAlive(guardHandle)) << "its own bullet killed it";
    EXPECT_TRUE(ObjectRegistry::IsAlive(playerHandle)) << "the returned bullet no longer hurts the player";
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(CountInScene<Ingame::Graphics::VFX::BloodSprayEffect>(), 1);
    EXPECT_EQ(CountInScene<Ingame::Graphics::VFX::DetectionEffect>(), 0) << "the mark goes with its enemy";

    // --- The dashing player kills the other enemy outright. ---
    PutPlayerAt({-5, 0.5f, 0});
    world.StepSeconds(0.5f);
    Dash({48, 0});  // aimed five units ahead (one at rest and four dragged), into the enemy at x = -3
    world.StepSeconds(0.3f);
    EXPECT_FALSE(ObjectRegistry::IsAlive(bruteHandle));
    EXPECT_EQ(CountInScene<Ingame::Graphics::VFX::BloodSprayEffect>(), 2);

    // --- The exit door wins the level. ---
    PutPlayerAt({-20, 0.5f, 0});
    world.StepFrames(3);
    EXPECT_EQ(outcomes, std::vector{true});
    EXPECT_EQ(velocityAtEnd, Vec3(0, 0, 0)) << "brought to a halt";
}

TEST_F(EnemyLife, ABulletThatMeetsTheVulnerablePlayerEndsTheLevelAsLost) {
    PutPlayerAt({11, 0.5f, 0});
    world.StepSeconds(1.1f);
    ASSERT_EQ(Flying().size(), 1u);
    world.StepSeconds(1.0f);
    EXPECT_FALSE(ObjectRegistry::IsAlive(playerHandle));
    EXPECT_EQ(outcomes, std::vector{false});
    EXPECT_TRUE(ObjectRegistry::IsAlive(guardHandle));
    world.StepSeconds(2.0f);
    EXPECT_TRUE(Flying().empty()) << "no target, no shots";
    EXPECT_EQ(outcomes, std::vector{false}) << "the level ends once";
}

}  // namespace
