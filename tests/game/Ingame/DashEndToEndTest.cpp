// A whole level's worth of dashing, driven through the input surface as a person would: a level
// read from a scene file (so content can place every part of the player), a finger that presses,
// drags and lifts, and what each part does in answer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiOutOfCharges.h"
#include "PlayerRig.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Time.h"
#include "engine/input/DragUnits.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "support/EventListen.h"

using engine::Time;
using engine::Vec2;
using engine::Vec3;
using Ingame::SlowMotionController;
using ingame_tests::KindHaptics;
using testing_support::Listen;
using testing_support::TestWorld;

namespace {

// The haptic kind expected from a performed dash.
constexpr int SELECTION = 0;
// Must equal the Wall object's x in LEVEL. Its box is 0.2 wide, so the near face lies 0.1 before
// this.
constexpr float WALL_X = 8.0f;  // the wall's face towards the player is at 7.9

// The two initial charges match the two UiCharge objects, and the regeneration time of 100 keeps a
// spent charge from coming back while a test runs. References are object paths such as
// Canvas/Charges/First, which SetUp also uses for its lookups, so renaming an object means
// changing both.
const char* const LEVEL = R"({
  "assets": [
    { "type": "PlayerData", "name": "Player Tuning", "initialNumberOfCharges": 2, "chargeRegenerationTime": 100 },
    { "type": "Engine.Render.ChromaticAberration", "name": "Aberration", "active": false, "intensity": 0 },
    { "type": "Engine.Render.VolumeProfile", "name": "Slow Profile", "effects": ["Aberration"] }
  ],
  "objects": [
    { "name": "Managers", "components": [
        { "type": "Support.GameController" },
        { "type": "Ingame.AI.ActorManager" },
        { "type": "Support.SLS.SaveLoadSystem" },
        { "type": "Ingame.SlowMotionController", "slowMotionDuration": 2 } ] },
    { "name": "Input Surface", "components": [ { "type": "Support.InputSystem" } ] },
    { "name": "Effects", "components": [
        { "type": "Ingame.Graphics.VFX.SlowMotionEffect", "timeScale": 0.2, "lerpDuration": 1 },
        { "type": "Engine.Render.PostProcessVolume", "sharedProfile": "Slow Profile" },
        { "type": "Ingame.Graphics.VFX.ChromaticAbberationController", "volumeReference": "Effects",
          "startValue": 0, "endValue": 1, "lerpDuration": 1 } ] },
    { "name": "Player", "position": [0, 0, 0], "components": [
        { "type": "Engine.Physics.RigidBody", "collisionDetection": "Continuous" },
        { "type": "Engine.Physics.SphereCollider", "radius": 0.5 },
        { "type": "Ingame.PlayerEventController" },
        { "type": "Ingame.PlayerStatsController", "data": "Player Tuning" },
        { "type": "Ingame.PlayerMovementController", "aim": "Aim" },
        { "type": "Ingame.PlayerAnimationController" } ] },
    { "name": "Aim", "position": [1, 0, 0], "components": [
        { "type": "Engine.Render.LineRenderer", "width": 0.05 },
        { "type": "Ingame.Aim", "aimingOrigin": "Player", "lineRenderer": "Aim", "obstaclesPreventAiming": true } ] },
    { "name": "Wall", "position": [8, 0, 0], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [0.2, 200, 6] } ] },
    { "name": "Canvas", "components": [
        { "type": "Engine.UI.Canvas" },
        { "type": "Ingame.UI.UiController", "uiDashesController": "Canvas/Charges" } ],
      "children": [
        { "name": "Charges", "components": [
            { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [0, 0], "sizeDelta": [100, 40] },
            { "type": "Ingame.UI.UiPlayerDashesController", "uiCharges": ["Canvas/Charges/First", "Canvas/Charges/Second"] } ],
          "children": [
            { "name": "First", "components": [
                { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                  "anchoredPosition": [0, 0], "sizeDelta": [40, 40] },
                { "type": "Engine.UI.Image", "imageType": "Filled", "raycastTarget": false },
                { "type": "Ingame.UI.UiCharge", "chargeImage": "Canvas/Charges/First", "animationSpeed": 4 } ] },
            { "name": "Second", "components": [
                { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                  "anchoredPosition": [50, 0], "sizeDelta": [40, 40] },
                { "type": "Engine.UI.Image", "imageType": "Filled", "raycastTarget": false },
                { "type": "Ingame.UI.UiCharge", "chargeImage": "Canvas/Charges/Second", "animationSpeed": 4 } ] } ] },
        { "name": "Out Of Charges", "components": [
            { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [0, 50], "sizeDelta": [200, 40] },
            { "type": "Engine.UI.CanvasGroup", "alpha": 0 },
            { "type": "Ingame.UI.UiOutOfCharges", "animationSpeed": 18, "messageDuration": 1 } ] } ] }
  ]
})";

// What the hub says, with the body's velocity at each dash's start and stop.
struct PlayerJournal {
    // Names in the order the hub announces them: slow, performed, cancelled, stop, normal. The
    // first test clears this list between gestures but not the two below, so their index 0 stays
    // the first dash.
    std::vector<std::string> events;
    std::vector<Vec3> dashDirections;
    // Read inside the stop callback, so the follow-up impulse is already part of it.
    std::vector<Vec3> velocityAtStop;
};

class DashEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1000, 2000);
        world.Engine().Scenes().Add(
            "Level", [this](engine::Scene& scene) { engine::SceneFileReader::ReadText(LEVEL, "level.json", scene, world.Engine()); });
        ASSERT_TRUE(world.Engine().LoadSceneNow(0)) << (engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().message);
        engine::Scene& scene = world.Scene();
        parts.FindInScene();
        ASSERT_NE(parts.aim, nullptr);
        aberration = scene.Find("Effects")->GetComponent<Ingame::Graphics::VFX::ChromaticAbberationController>()->EffectToChange();
        message = scene.Find("Canvas/Out Of Charges")->GetComponent<engine::CanvasGroup>();
        for (const char* name : {"Canvas/Charges/First", "Canvas/Charges/Second"}) {
            charges.push_back(scene.Find(name)->GetComponent<Ingame::UI::UiCharge>());
            chargeImages.push_back(scene.Find(name)->GetComponent<engine::Image>());
        }
        Listen(parts.hub->OnDashPerformed, &journal, [this](Vec3 d) {
            journal.events.push_back("performed");
            journal.dashDirections.push_back(d);
        });
        Listen(parts.hub->OnDashStop, &journal, [this] {
            journal.events.push_back("stop");
            journal.velocityAtStop.push_back(parts.body->Velocity());
        });
        Listen(parts.hub->OnDashCancelled, &journal, [this] { journal.events.push_back("cancelled"); });
        Listen(parts.hub->OnSlowMotionEnter, &journal, [this] { journal.events.push_back("slow"); });
        Listen(parts.hub->OnSlowMotionExit, &journal, [this] { journal.events.push_back("normal"); });
        world.StepFrame();  // everything starts
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::DragUnits::Reset();
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(Time::DEFAULT_FIXED_DELTA);
    }

    void Press() { parts.Press(); }
    void Drag(Vec2 pixels) { parts.DragBy(pixels); }
    void Lift() { parts.Lift(); }
    // A whole gesture, a frame for the drag and one for the release, with a fresh journal.
    void PressDragAndLift(Vec2 pixels) {
        journal.events.clear();
        Press();
        Drag(pixels);
        world.StepFrame();
        Lift();
        world.StepFrame();
    }

    Vec3 AimLocal() const { return parts.aim->GetTransform().LocalPosition(); }
    Vec3 AimPosition() const { return parts.aim->GetTransform().Position(); }
    SlowMotionController::State SlowMotion() const { return SlowMotionController::Instance()->CurrentState(); }
    // The out-of-charges message's highest alpha over the next `frames` frames.
    float BrightestMessageOver(int frames) {
        float brightest = message->Alpha();
        for (int frame = 0; frame < frames; ++frame) {
            world.StepFrame();
            brightest = std::fmax(brightest, message->Alpha());
        }
        return brightest;
    }
    std::vector<bool> ChargesOn() const {
        std::vector<bool> on;
        for (const Ingame::UI::UiCharge* c : charges) on.push_back(c->IsTurnedOn());
        return on;
    }

    TestWorld world;
    // Built from world, so it must be declared after it: members are initialised in declaration
    // order.
    ingame_tests::PlayerParts parts{world};
    // Never cleared, so the kinds add up over all gestures of a test.
    KindHaptics haptics;
    PlayerJournal journal;
    engine::ChromaticAberration* aberration = nullptr;
    engine::CanvasGroup* message = nullptr;
    // These point into the scene SetUp loaded and must not be used once the level is loaded again.
    std::vector<Ingame::UI::UiCharge*> charges;
    std::vector<engine::Image*> chargeImages;
};

TEST_F(DashEndToEndTest, PressDragReleaseDashesSpendsAChargeAndAReleaseWithoutChargesIsRefused) {
    ASSERT_NE(aberration, nullptr);
    EXPECT_EQ(parts.stats->CurrentNumberOfCharges(), 2);
    EXPECT_EQ(ChargesOn(), (std::vector<bool>{true, true}));

    // --- The first gesture: a press and a drag step to the right. ---
    Press();
    Drag({12, 0});  // 12 px x sensitivity 5 x 1/60 s: one unit
    world.StepFrame();
    EXPECT_NEAR(AimLocal().x, 2.0f, 1e-4f);
    EXPECT_EQ(journal.events, std::vector<std::string>{"slow"}) << "the first aim starts slow motion";
    EXPECT_EQ(SlowMotion(), SlowMotionController::State::InSlowMotion);
    EXPECT_TRUE(aberration->Active());

    world.StepSeconds(0.5f);
    const float easedScale = Time::TimeScale();
    EXPECT_LT(easedScale, 0.75f);
    EXPECT_GT(easedScale, 0.2f);
    EXPECT_NEAR(Time::FixedDeltaTime() / easedScale, Time::DEFAULT_FIXED_DELTA, 1e-4f) << "the physics step follows the time scale";

    Drag({18, 0});  // slowed clock, same real frame: one and a half units more
    world.StepFrame();
    EXPECT_NEAR(AimLocal().x, 3.5f, 1e-3f) << "slow motion does not slow the aim";
    EXPECT_EQ(parts.line->GetPosition(1), AimPosition()) << "the aim line follows";

    // --- The release: a dash of 3.5 units, past 0.3 of the maximum: the full impulse. ---
    const Vec3 start = parts.player->GetTransform().Position();
    Lift();
    world.StepFrame();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"slow", "performed", "normal"}));
    EXPECT_EQ(journal.dashDirections[0], Vec3(1, 0, 0));
    EXPECT_EQ(haptics.Kinds(), std::vector<int>{SELECTION});
    EXPECT_NEAR(parts.body->Velocity().x, 50.0f, 1e-3f);
    EXPECT_FALSE(parts.body->UseGravity());
    EXPECT_EQ(parts.stats->CurrentNumberOfCharges(), 1);
    EXPECT_TRUE(parts.stats->IsInvincible());
    EXPECT_EQ(SlowMotion(), SlowMotionController::State::Default);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::DEFAULT_FIXED_DELTA);
    EXPECT_FALSE(aberration->Active());
    EXPECT_EQ(ChargesOn(), (std::vector<bool>{true, false}));

    // --- The dash ends after the aimed distance, with the follow-up impulse. ---
    // 50 units a second: past 3.5 after four physics steps, well before the 0.15 s timer.
    world.StepSeconds(0.13f);
    ASSERT_EQ(journal.events.back(), "stop");
    const float travelled = Vec3::Distance(start, parts.player->GetTransform().Position());
    EXPECT_GT(travelled, 3.5f);
    EXPECT_LT(travelled, 3.5f + 1.0f + 1e-3f) << "at most one step past";
    EXPECT_NEAR(journal.velocityAtStop[0].x, 3.5f, 1e-2f) << "0.35 of the full follow-up";
    EXPECT_TRUE(parts.body->UseGravity());
    EXPECT_EQ(AimLocal(), Vec3(1, 0, 0)) << "the aim point is back at rest";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(parts.stats->IsInvincible());

    // --- The second gesture: aimed through the wall, pulled back to it, stopped there. ---
    journal.events.clear();
    Press();
    Drag({96, 0});  // eight units: behind the wall
    world.StepFrame();
    EXPECT_GT(AimPosition().x, WALL_X);
    Drag({0, 1});  // the next step starts from the wall's face
    world.StepFrame();
    EXPECT_NEAR(AimPosition().x, WALL_X - 0.1f, 1e-3f);
    Lift();
    world.StepFrame();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"slow", "performed", "normal"}));
    EXPECT_EQ(parts.stats->CurrentNumberOfCharges(), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(journal.events.back(), "stop") << "the timer ends a dash the wall held up";
    EXPECT_LT(parts.player->GetTransform().Position().x, WALL_X - 0.1f - 0.5f + 0.05f) << "the wall holds the body";
    EXPECT_EQ(ChargesOn(), (std::vector<bool>{false, false}));

    // --- The third release has no charge: refused, with the message. ---
    PressDragAndLift({12, 0});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"slow", "cancelled", "normal"}));
    EXPECT_EQ(haptics.Kinds().size(), 3u) << "two dashes and the message's haptic; no third selection";
    EXPECT_EQ(SlowMotion(), SlowMotionController::State::Default);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_GT(BrightestMessageOver(30), 0.5f) << "the out-of-charges message blinks";
    EXPECT_EQ(ChargesOn(), (std::vector<bool>{false, false}));
    for (const engine::Image* image : chargeImages) EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace

namespace {

// Death arrives at the worst moment, with the finger down and time slowed. The test follows what
// must be undone at once, then reloads the level and plays one gesture to show that nothing was
// carried over.
TEST_F(DashEndToEndTest, ALevelLostByDeathInSlowMotionRestartsCleanly) {
    Press();
    Drag({12, 0});
    world.StepFrame();
    ASSERT_EQ(SlowMotion(), SlowMotionController::State::InSlowMotion);
    world.StepSeconds(0.3f);
    parts.stats->TakeDamage(1.0f);  // a bullet, while the finger is still down
    // The level ends within the TakeDamage call, while the hub's removal and the return to normal
    // time are checked after the next frame.
    EXPECT_TRUE(parts.game->IsLevelEnded());
    world.StepFrame();
    EXPECT_EQ(Ingame::PlayerEventController::Instance(), nullptr) << "the player and its hub are gone";
    EXPECT_EQ(SlowMotion(), SlowMotionController::State::Default) << "the level's end ends slow motion";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The input still reports the lift although the hub is gone, and the frame has to cope with
    // that.
    Lift();  // nobody dashes now
    world.StepFrame();

    // The restart: every subscriber of the hub, the input and the game flow goes with the old scene.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    // The fixture's parts point into the old scene, so a second set is collected from the new one.
    // The journal is not subscribed to the new hub, so the checks below read the parts directly.
    ingame_tests::PlayerParts again{world};
    again.FindInScene();
    ASSERT_NE(again.aim, nullptr);
    EXPECT_EQ(again.stats->CurrentNumberOfCharges(), 2);
    again.Press();
    again.DragBy({12, 0});
    world.StepFrame();
    // Exactly one unit from rest: an old aim still listening to the input, or a leftover time
    // scale, could show up as a different distance.
    EXPECT_NEAR(again.aim->GetTransform().LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(SlowMotion(), SlowMotionController::State::InSlowMotion);
    again.Lift();
    world.StepFrame();
    // One dash spends one charge, 2 - 1 = 1; a release handled twice would leave fewer.
    EXPECT_EQ(again.stats->CurrentNumberOfCharges(), 1);
}

}  // namespace

namespace {

// A touch the system takes away while aiming ends the aim as if it had never been: the aim point
// back at rest, slow motion over, and no dash, no charge spent, no refusal with its message,
// haptic and shake; the next gesture dashes as usual. Also once the slow motion has run out.
TEST_F(DashEndToEndTest, ACancelledTouchEndsTheAimWithoutADashAndSpendsNothing) {
    for (const float held : {0.3f, 2.5f}) {
        SCOPED_TRACE(held);
        journal.events.clear();
        const std::size_t hapticsBefore = haptics.Kinds().size();
        Press();
        Drag({24, 0});
        world.StepFrame();
        world.StepSeconds(held);
        Drag({12, 0});
        world.StepFrame();
        ASSERT_GT(AimLocal().x, 1.5f);
        parts.Cancel();
        world.StepFrame();
        const std::vector<std::string> expected =
            held < 2.0f ? std::vector<std::string>{"slow", "normal"} : std::vector<std::string>{"slow", "normal", "normal"};
        EXPECT_EQ(journal.events, expected) << "slow motion ends; nothing is performed or refused";
        EXPECT_EQ(SlowMotion(), SlowMotionController::State::Default);
        EXPECT_EQ(AimLocal(), Vec3(1, 0, 0)) << "the aim point is back at rest at once";
        EXPECT_EQ(parts.stats->CurrentNumberOfCharges(), 2);
        EXPECT_EQ(ChargesOn(), (std::vector<bool>{true, true}));
        EXPECT_FALSE(parts.movement->IsDashing());
        EXPECT_FALSE(parts.stats->IsInvincible());
        EXPECT_TRUE(parts.body->UseGravity());
        EXPECT_EQ(haptics.Kinds().size(), hapticsBefore) << "no haptic";
        EXPECT_EQ(BrightestMessageOver(30), 0.0f) << "no out-of-charges message";
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FALSE(aberration->Active());
        // The pointer is gone: a late release of it does nothing.
        Lift();
        world.StepFrame();
        EXPECT_EQ(journal.events, expected);
    }

    PressDragAndLift({12, 0});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"slow", "performed", "normal"})) << "the next gesture dashes";
    EXPECT_EQ(parts.stats->CurrentNumberOfCharges(), 1);
}

// A drag counts in drag units: where a pixel is 0.6 of one (a phone's page), the finger moves
// 20 pixels for what 12 pixels of a window make.
TEST_F(DashEndToEndTest, TheDragUnitScalesTheAimsStep) {
    engine::DragUnits::SetPerPixel(0.6f);
    Press();
    Drag({20, 0});
    world.StepFrame();
    EXPECT_NEAR(AimLocal().x, 2.0f, 1e-4f) << "one unit past the rest position, as 12 pixels at 1 unit each";
}

}  // namespace
