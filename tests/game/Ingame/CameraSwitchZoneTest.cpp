// The camera switch zone: the player's character entering it shows the camera the zone names;
// nothing else that enters changes the shown camera.
#include <gtest/gtest.h>

#include <vector>

#include "Ingame/CameraSwitchZone.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/VirtualCamera.h"
#include "support/TestWorld.h"

namespace {

// An overview camera shown at first, two other cameras, a zone of each kind on the x axis and
// two bodies at the origin that can be sent through them: the player's and a stranger's.
const char* const LEVEL = R"({
  "objects": [
    { "name": "Managers", "components": [
        { "type": "Support.GameController" },
        { "type": "Ingame.AI.ActorManager" },
        { "type": "Ingame.CameraManager", "levelOverviewCamera": "Overview",
          "levelTransitionCameras": ["Exit View", "Roof View"] } ] },
    { "name": "Input Surface", "components": [ { "type": "Support.InputSystem" } ] },
    { "name": "Overview", "components": [ { "type": "Engine.Render.VirtualCamera", "priority": 10 } ] },
    { "name": "Exit View", "components": [ { "type": "Engine.Render.VirtualCamera", "priority": 0 } ] },
    { "name": "Roof View", "components": [ { "type": "Engine.Render.VirtualCamera", "priority": 0 } ] },
    { "name": "To Roof", "position": [4, 0, 0], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [1, 3, 3] },
        { "type": "Ingame.CameraSwitchZone", "cameraIndex": 1 } ] },
    { "name": "Back To Overview", "position": [-4, 0, 0], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [1, 3, 3] },
        { "type": "Ingame.CameraSwitchZone", "cameraIndex": -1 } ] },
    { "name": "Player", "components": [
        { "type": "Engine.Physics.RigidBody", "useGravity": false, "collisionDetection": "Continuous" },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.5 },
        { "type": "Ingame.PlayerEventController" } ],
      "children": [ { "name": "Hit Volume", "components": [
          { "type": "Engine.Physics.SphereCollider", "radius": 0.7, "isTrigger": true } ] } ] },
    { "name": "Stranger", "position": [0, 0, 5], "components": [
        { "type": "Engine.Physics.RigidBody", "useGravity": false },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.5 } ] }
  ]
})";

class CameraSwitchZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().Add(
            "Level", [this](engine::Scene& scene) { engine::SceneFileReader::ReadText(LEVEL, "level.json", scene, world.Engine()); });
        ASSERT_TRUE(world.Engine().LoadSceneNow(0));
        world.StepFrame();
    }

    // Overview, exit view, roof view.
    std::vector<int> Priorities() {
        std::vector<int> out;
        for (const char* name : {"Overview", "Exit View", "Roof View"}) {
            out.push_back(world.Scene().Find(name)->GetComponent<engine::VirtualCamera>()->Priority());
        }
        return out;
    }
    void Send(const char* body, engine::Vec3 velocity, float seconds) {
        world.Scene().Find(body)->GetComponent<engine::RigidBody>()->SetVelocity(velocity);
        world.StepSeconds(seconds);
    }

    testing_support::TestWorld world;
};

TEST_F(CameraSwitchZoneTest, ThePlayerEnteringShowsTheZonesCameraAndLeavingKeepsIt) {
    Send("Player", {8, 0, 0}, 0.75f);  // into the roof zone, and out of it on the far side
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 10}));

    Send("Player", {-8, 0, 0}, 1.5f);  // back through the roof zone into the overview zone
    EXPECT_EQ(Priorities(), (std::vector<int>{10, 0, 0}));
}

TEST_F(CameraSwitchZoneTest, NothingButThePlayersBodySwitches) {
    // The stranger is a body like the player's but without the hub; it crosses the roof zone.
    world.Scene().Find("Stranger")->GetTransform().SetPosition({0, 0, 0});
    world.Scene().Find("Player")->GetTransform().SetPosition({0, 0, -5});
    Send("Stranger", {8, 0, 0}, 0.75f);
    EXPECT_EQ(Priorities(), (std::vector<int>{10, 0, 0}));
}

}  // namespace
