// The exit door: only the player's character opens it; the character stops, and the level is won
// once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BulletRig.h"
#include "Ingame/ExitDoor.h"
#include "PlayerRig.h"
#include "support/EventListen.h"

using engine::SceneObject;
using engine::Vec3;
using testing_support::Listen;

namespace {

// Builds a world with the player's rig and one door on the x axis, and records each announced end
// of the level in `outcomes`.
class ExitDoorTest : public ::testing::Test {
protected:
    ExitDoorTest() : rig(world, ingame_tests::PlayerRigOptions{.withAnimation = false, .withAim = false, .playerFloats = true}) {
        SceneObject& door = testing_support::AddBox(world.Scene(), "Exit", {4, 0, 0}, {1, 3, 3});
        // The collider is explicitly solid when ExitDoor is added, so no test relies on a trigger
        // flag prepared here.
        door.GetComponent<engine::Collider>()->SetIsTrigger(false);
        door.AddComponent<Ingame::ExitDoor>();
        // The velocity is read inside the callback, at the moment the end is announced. A check
        // after the step alone couldn't tell whether the halt came before the announcement or
        // after it.
        Listen(rig.game->OnLevelEnded, this, [this](bool victory) {
            outcomes.push_back(victory);
            velocityAtEnd = rig.body->Velocity();
        });
    }

    testing_support::TestWorld world;
    ingame_tests::PlayerRig rig;
    std::vector<bool> outcomes;
    // Starts away from zero, so a zero read later proves that the callback wrote it.
    Vec3 velocityAtEnd{9, 9, 9};
};

TEST_F(ExitDoorTest, ThePlayerEnteringStopsAndWinsTheLevelOnce) {
    rig.body->SetVelocity({6, 0, 0});
    world.StepSeconds(1.0f);
    ASSERT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(velocityAtEnd == Vec3::Zero()) << "brought to a halt before the level ends";
    EXPECT_TRUE(rig.body->Velocity() == Vec3::Zero());

    // Out and in again, then a death: the first end of the level stands.
    rig.body->SetVelocity({-6, 0, 0});
    world.StepSeconds(0.5f);
    rig.body->SetVelocity({6, 0, 0});
    world.StepSeconds(0.5f);
    // Comparing the whole vector afterwards catches a repeated win as well as a later defeat,
    // since either would add a second entry.
    rig.stats->TakeDamage(1.0f);
    world.StepFrame();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

// Both visitors run in the same world and share `outcomes`, so the check after the bullet covers
// the enemy that came before it too.
TEST_F(ExitDoorTest, NothingButThePlayerOpensIt) {
    struct VisitorCase {
        const char* name;
        std::function<void(testing_support::TestWorld&)> send;
    };
    const VisitorCase cases[] = {
        {"an enemy walking in",
         [](testing_support::TestWorld& w) {
             SceneObject& enemy = testing_support::AddBodySphere(w.Scene(), "Enemy", {0, 2, 0}, 0.5f, false);
             enemy.AddComponent<ingame_tests::ProbeActor>();
             auto* body = enemy.GetComponent<engine::RigidBody>();
             // Without gravity the body keeps its height while it crosses.
             body->SetUseGravity(false);
             body->SetVelocity({6, 0, 0});
         }},
        {"a bullet flying through",
         [](testing_support::TestWorld& w) {
             const SceneObject& bulletTemplate = ingame_tests::MakeBulletTemplate(w.Engine());
             ingame_tests::Fire(w.Engine(), bulletTemplate, {0, -1, 0}, {1, 0, 0});
         }},
    };
    for (const VisitorCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(world);
        // At 6 units a second the enemy can travel 9 units in this time, well beyond the door's x
        // of 4.
        world.StepSeconds(1.5f);
        EXPECT_TRUE(outcomes.empty());
    }
}

}  // namespace
