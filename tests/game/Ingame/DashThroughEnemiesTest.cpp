// Dashes through enemies as the levels hold them: the content's player and gunners (their bodies,
// their larger hit volumes), in a room of the test's own, each enemy standing still and harmless.
// Whatever the player touched before the dash, it kills every enemy on its way, each with one
// hit, and is not held up by their bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRig.h"
#include "Support/VibrationController.h"
#include "engine/content/ContentBuild.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Log.h"
#include "support/GameContent.h"

using engine::Vec3;

namespace {

constexpr int RIGID_IMPACT = 7;

struct Enemy {
    const char* name;
    Vec3 position;
};

struct DashCase {
    const char* name;
    std::vector<Enemy> enemies;
    Vec3 aim;                    // where the dash is aimed, from the player
    bool wallOnTheLeft = false;  // a wall the player leans on, along the dash
};

// The player starts on the floor at the origin (y 0.5). Gunners stand on it at y 0.8. Their bodies
// reach 0.4 to each side, their hit volumes 0.7; the player's body reaches 0.5, its hit volume 0.7.
const DashCase CASES[] = {
    {"from touching", {{"Dummy", {0.9f, 0.8f, 0}}}, {6, 0, 0}},
    {"from a hair away", {{"Dummy", {0.95f, 0.8f, 0}}}, {6, 0, 0}},
    {"from across the room", {{"Dummy", {3.5f, 0.8f, 0}}}, {6, 0, 0}},
    {"up along a wall", {{"Dummy", {0, 3.0f, 0}}}, {0, 6, 0}, true},
    {"through two in a row", {{"Near", {1.6f, 0.8f, 0}}, {"Far", {3.2f, 0.8f, 0}}}, {6, 0, 0}},
};

std::string Level(const DashCase& c) {
    std::string objects = R"({ "instance": "Managers" },
    { "instance": "Player", "position": [0, 0.5, 0] },
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 4], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [1, 1, 1] } ] })";
    if (c.wallOnTheLeft) {
        objects += R"(,
    { "name": "Wall", "position": [-1, 5, 0], "scale": [1, 10, 4], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [1, 1, 1] } ] })";
    }
    for (const Enemy& e : c.enemies) {
        objects += R"(,
    { "instance": "Gunner", "name": ")" +
                   std::string(e.name) + R"(", "position": [)" + std::to_string(e.position.x) + ", " + std::to_string(e.position.y) +
                   R"(, 0], "overrides": [
        { "type": "Ingame.AI.AiBehaviourController", "aiData": "Standing Dummy" } ] })";
    }
    return R"({
  "assets": [
    { "type": "Ingame.AI.AiData", "name": "Standing Dummy", "enemyType": "ShootingEnemy", "actorSide": "Enemy",
      "hostileSides": [], "initialHp": 1, "meleeDamage": 0 }
  ],
  "objects": [
    )" + objects +
           R"(
  ]
})";
}

TEST(DashThroughEnemiesTest, EveryEnemyOnTheWayDiesOfOneHitAndTheDashGoesOn) {
    for (const DashCase& c : CASES) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        engine::ContentBuild::Read(testing_support::GAME_CONTENT).ReadShared(world.Engine());
        const std::string level = Level(c);
        world.Engine().Scenes().Add(
            "Room", [&](engine::Scene& scene) { engine::SceneFileReader::ReadText(level, "room.json", scene, world.Engine()); });
        ASSERT_TRUE(world.Engine().LoadSceneNow(0)) << (engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().message);
        ingame_tests::PlayerParts player(world);
        player.FindInScene();
        std::vector<engine::Ref<engine::SceneObject>> enemies;
        for (const Enemy& e : c.enemies) enemies.emplace_back(world.Scene().Find(e.name));
        world.StepSeconds(0.5f);            // everyone settles: the player rests on the floor, against the wall
        ingame_tests::KindHaptics haptics;  // after the managers' start set theirs
        const Vec3 start = player.player->GetTransform().Position();
        for (const auto& enemy : enemies) ASSERT_FALSE(enemy.IsMissing()) << "touched before the dash, and alive";

        player.aim->GetTransform().SetLocalPosition(c.aim);  // as a drag leaves it
        player.Tap();
        ASSERT_TRUE(player.movement->IsDashing());
        const Vec3 direction = c.aim.Normalized();
        float travelled = 0.0f;
        while (player.movement->IsDashing()) {
            world.StepFrame();
            travelled = Vec3::Dot(player.player->GetTransform().Position() - start, direction);
        }

        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_TRUE(enemies[i].IsMissing()) << c.enemies[i].name << " survived";
            const float enemyAlong = Vec3::Dot(c.enemies[i].position - start, direction);
            EXPECT_GT(travelled, enemyAlong) << "the dash stopped short of " << c.enemies[i].name;
        }
        int impacts = 0;
        for (const int kind : haptics.Kinds()) impacts += kind == RIGID_IMPACT ? 1 : 0;
        EXPECT_EQ(impacts, static_cast<int>(c.enemies.size())) << "one hit each";
    }
}

}  // namespace
