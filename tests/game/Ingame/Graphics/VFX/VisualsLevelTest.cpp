// The dash's trail and afterimages, the screen shake and the developer's camera, read from a level
// file through their authored fields and played.
#include <gtest/gtest.h>

#include "Ingame/Graphics/VFX/PlayerGhost.h"
#include "Ingame/Graphics/VFX/ScreenShake.h"
#include "Ingame/Graphics/VFX/TrailController.h"
#include "Ingame/PlayerEventController.h"
#include "Support/FreeLookCamera.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;
using testing_support::TestWorld;

// Components refer to objects by name or by path, as in Character/Glow, while ghostTemplate names
// an entry in the templates list. Both emitting flags are authored the opposite of idle, and the
// noise starts with a frequency gain of 1 against the shake's 6, so the checks can tell started
// components from raw file values.
constexpr const char* LEVEL = R"({
  "templates": [
    { "name": "Ghost", "components": [ { "type": "Ingame.Graphics.VFX.PlayerGhost", "timeToLive": 0.25 } ] }
  ],
  "objects": [
    { "name": "Pools", "components": [ { "type": "Support.PoolManager" } ] },
    { "name": "Hub", "components": [ { "type": "Ingame.PlayerEventController" } ] },
    { "name": "Main Camera", "components": [ { "type": "Engine.Render.Camera" } ] },
    { "name": "Shake Camera", "position": [0, 0, -10],
      "components": [
        { "type": "Engine.Render.VirtualCamera" },
        { "type": "Engine.Render.CameraNoise", "amplitudeGain": 0, "frequencyGain": 1 },
        { "type": "Ingame.Graphics.VFX.ScreenShake", "virtualCamera": "Shake Camera",
          "amplitudeGain": 1.5, "frequencyGain": 6, "shakeDuration": 0.3 }
      ] },
    { "name": "Dev Camera", "position": [0, 5, 0],
      "components": [ { "type": "Support.FreeLookCamera", "boost": 1, "positionLerpTime": 0.1,
                        "rotationLerpTime": 0.05, "invertY": true } ] },
    { "name": "Character", "position": [2, 0, 0],
      "components": [
        { "type": "Engine.Render.TrailRenderer", "emitting": true },
        { "type": "Ingame.Graphics.VFX.TrailController", "spawnPeriod": 0.05, "ghostTemplate": "Ghost",
          "primaryTrail": "Character", "secondaryTrails": ["Character/Glow"] }
      ],
      "children": [ { "name": "Glow", "components": [ { "type": "Engine.Render.TrailRenderer", "emitting": false } ] } ] }
  ]
})";

TEST(VisualsLevelTest, TheVisualsAreAuthoredInALevelFileAndPlay) {
    TestWorld world;
    // Adding the scene only registers the callback that reads the text. The level is built when
    // scene 0, the first one added, is loaded.
    world.Engine().Scenes().Add(
        "Level", [&world](engine::Scene& scene) { engine::SceneFileReader::ReadText(LEVEL, "level.json", scene, world.Engine()); });
    // On failure the newest log entry is printed as the reason, and the empty check keeps back()
    // from being called on an empty log.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0)) << (engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().message);
    world.StepFrame();
    engine::Scene& scene = world.Scene();
    auto* hub = Ingame::PlayerEventController::Instance();
    ASSERT_NE(hub, nullptr);
    auto* primary = scene.Find("Character")->GetComponent<engine::TrailRenderer>();
    auto* glow = scene.Find("Character/Glow")->GetComponent<engine::TrailRenderer>();
    auto* noise = scene.Find("Shake Camera")->GetComponent<engine::CameraNoise>();
    // The trail controller's start has replaced both authored flags, and the screen shake has
    // already put its own frequency gain of 6 on the noise before any shake.
    EXPECT_FALSE(primary->Emitting());
    EXPECT_TRUE(glow->Emitting());
    EXPECT_FLOAT_EQ(noise->FrequencyGain(), 6.0f);

    hub->PerformDash({1, 0, 0});
    world.StepSeconds(0.1f);
    hub->StopDash();
    // The pool manager keeps the copies under a child of its own object, named after the template.
    // The path has to match that name exactly.
    engine::SceneObject* pool = scene.Find("Pools/Ghost pool");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->ChildCount(), 7u);
    int visible = 0;
    for (std::size_t i = 0; i < pool->ChildCount(); ++i) visible += pool->ChildObject(i).ActiveSelf() ? 1 : 0;
    EXPECT_EQ(visible, 3) << "at 0, 0.05 and 0.1 seconds";
    // The character never moves, so the first copy stands at the position authored for it.
    EXPECT_EQ(pool->ChildObject(0).GetTransform().Position(), Vec3(2, 0, 0));
    // The first copy is now about 0.4 seconds old, well past the 0.25 seconds authored on the
    // template.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(pool->ChildObject(0).ActiveSelf()) << "hidden after its time to live";

    // Cancelling the dash is what shakes the camera: the amplitude jumps from 0 to the authored
    // 1.5 at once, without a frame in between. Stepping through the 0.3 seconds of shakeDuration
    // brings it back to exactly 0.
    hub->CancelDash();
    EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 1.5f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(noise->AmplitudeGain(), 0.0f);

    auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
    // The key is never released, so it counts as held for the whole second that follows. The check
    // reads the camera's target state and not the object's own position.
    keys.KeyDown(engine::KeyCode::W);
    world.StepSeconds(1.0f);
    const auto* dev = scene.Find("Dev Camera")->GetComponent<Support::FreeLookCamera>();
    EXPECT_NEAR(dev->TargetCameraState().z, 2.0f, 1e-3f) << "two units a second with a boost of 1";
    // A level that logs a complaint while loading or playing fails here, even if every value above
    // was right.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error) + engine::Log::Count(engine::LogType::Warning), 0u);
}

}  // namespace
