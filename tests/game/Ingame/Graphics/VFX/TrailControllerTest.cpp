/*
 * Plays dashes through the event hub and checks what the trail controller does with them: which
 * trails emit, and when and where afterimages appear and hide. The rig builds the scene, authors
 * the controller and runs one frame, so each test begins from the idle arrangement with a filled
 * pool. A dash start reaches the controller as a hub event, which switches the trails and begins a
 * routine that takes copies from the pool; a stop ends the routine but leaves visible copies to
 * expire. Tests move the character and step the world to control place and time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Ingame/Graphics/VFX/PlayerGhost.h"
#include "Ingame/Graphics/VFX/TrailController.h"
#include "Ingame/PlayerEventController.h"
#include "Support/PoolManager.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/render/Guides.h"
#include "engine/render/TrailRenderer.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::TrailRenderer;
using engine::Vec3;
using Ingame::Graphics::VFX::PlayerGhost;
using Ingame::Graphics::VFX::TrailController;
using testing_support::SetAuthored;
using testing_support::TestWorld;

// The pool manager, the hub, an afterimage template and the player's character with its trails,
// started.
struct TrailRig {
    // The initializers run in the order the members are declared, so the character exists before
    // the secondary trails are parented to it. The ghost is created among the engine's templates,
    // not in the scene. Everything is authored before the single frame at the end, in which the
    // controller starts.
    explicit TrailRig(TestWorld& world, float spawnPeriod = 0.1f, float timeToLive = 10.0f)
        : pools(world.Add<Support::PoolManager>("Pools")),
          hub(world.Add<Ingame::PlayerEventController>("Hub")),
          ghostTemplate(world.Engine().Templates().CreateObject("Ghost")),
          character(world.CreateObject("Character")),
          primary(character.AddComponent<TrailRenderer>()),
          secondaryA(world.CreateObject("Secondary A", &character.GetTransform()).AddComponent<TrailRenderer>()),
          secondaryB(world.CreateObject("Secondary B", &character.GetTransform()).AddComponent<TrailRenderer>()),
          controller(character.AddComponent<TrailController>()) {
        SetAuthored(ghostTemplate.AddComponent<PlayerGhost>(), "timeToLive", timeToLive);
        SetAuthored(controller, "spawnPeriod", spawnPeriod);
        SetAuthored(controller, "ghostTemplate", static_cast<engine::Object*>(&ghostTemplate));
        SetAuthored(controller, "primaryTrail", static_cast<engine::Object*>(&primary));
        SetAuthored(controller, "secondaryTrails",
                    engine::FieldList{static_cast<engine::Object*>(&secondaryA), static_cast<engine::Object*>(&secondaryB)});
        primary.SetEmitting(true);  // the start sets the idle arrangement whatever was authored
        secondaryB.SetEmitting(false);
        world.StepFrame();
    }

    // The afterimage copies, in the order they were made.
    std::vector<SceneObject*> Ghosts() const {
        std::vector<SceneObject*> copies;
        const engine::Transform& root = pools.GetTransform();
        // Copies sit two levels down: the pool manager's object has a container for a pool, and
        // the container's children are the copies.
        for (std::size_t i = 0; i < root.GetSceneObject().ChildCount(); ++i) {
            SceneObject& container = root.GetSceneObject().ChildObject(i);
            for (std::size_t j = 0; j < container.ChildCount(); ++j) copies.push_back(&container.ChildObject(j));
        }
        return copies;
    }
    // An afterimage that has expired is switched off and stays in the pool, so the visible ones
    // are counted by their active flag and not by the number of children.
    int Visible() const {
        int n = 0;
        for (SceneObject* g : Ghosts()) n += g->ActiveSelf() ? 1 : 0;
        return n;
    }
    std::vector<bool> Emitting() const { return {primary.Emitting(), secondaryA.Emitting(), secondaryB.Emitting()}; }

    // The world owns all of these and the rig only refers to them, so the world has to be declared
    // before the rig and outlive it.
    Support::PoolManager& pools;
    Ingame::PlayerEventController& hub;
    SceneObject& ghostTemplate;
    SceneObject& character;
    TrailRenderer& primary;
    TrailRenderer& secondaryA;
    TrailRenderer& secondaryB;
    TrailController& controller;
};

using Arrangement = std::vector<bool>;  // primary, secondary A, secondary B

TEST(TrailControllerTest, ADashSwitchesTheTrailsAndDropsAnAfterimageEveryPeriodUntilItStops) {
    TestWorld world;
    TrailRig rig(world);
    ASSERT_EQ(rig.Ghosts().size(), 7u) << "a pool of seven afterimages, made at start";
    EXPECT_EQ(rig.Emitting(), (Arrangement{false, true, true})) << "idle: primary off, secondaries on";
    EXPECT_EQ(rig.Visible(), 0);

    rig.character.GetTransform().SetPosition({3, 1, 0});
    rig.hub.PerformDash({1, 0, 0});
    EXPECT_EQ(rig.Emitting(), (Arrangement{true, false, false})) << "dash: primary on, secondaries off";
    ASSERT_EQ(rig.Visible(), 1) << "the first afterimage comes at once";
    EXPECT_EQ(rig.Ghosts()[0]->GetTransform().Position(), Vec3(3, 1, 0)) << "placed at the controller";

    // The time lies midway between the drops at 0.3 and 0.4 seconds, so a frame of drift cannot
    // change the count. The rig's 10 seconds to live keep the earlier copies visible.
    world.StepSeconds(0.35f);
    EXPECT_EQ(rig.Visible(), 4) << "at about 0, 0.1, 0.2 and 0.3 seconds";

    rig.hub.StopDash();
    EXPECT_EQ(rig.Emitting(), (Arrangement{false, true, true}));
    // Five more periods would fit into this half second if the routine were still running.
    world.StepSeconds(0.5f);
    EXPECT_EQ(rig.Visible(), 4) << "no afterimage after the stop";
}

TEST(TrailControllerTest, AnEighthAfterimageTakesOverTheFirstWhileItIsStillVisible) {
    TestWorld world;
    TrailRig rig(world);
    rig.hub.PerformDash({1, 0, 0});
    // Move on every frame so that each hand-out has its own place.
    for (int frame = 1; frame <= 45; ++frame) {
        // The move comes before the step, so a copy handed out in frame n stands at x = n.
        // Forty-five frames end between the eighth hand-out at 42 and a ninth at 48.
        rig.character.GetTransform().SetPosition({static_cast<float>(frame), 0, 0});
        world.StepFrame();
    }
    // Hand-outs at frames 0, 6, ..., 42: eight of them; the eighth (frame 42) moved the first copy.
    const std::vector<SceneObject*> ghosts = rig.Ghosts();
    // Eight hand-outs leave seven visible copies, because the pool does not grow: the oldest is
    // moved instead. Copies 1 to 6 keep their places from frames 6 to 36.
    EXPECT_EQ(rig.Visible(), 7);
    EXPECT_EQ(ghosts[0]->GetTransform().Position(), Vec3(42, 0, 0));
    EXPECT_EQ(ghosts[1]->GetTransform().Position(), Vec3(6, 0, 0));
    EXPECT_EQ(ghosts[6]->GetTransform().Position(), Vec3(36, 0, 0));
}

// The time to live runs on the scaled clock, so the real time expected is timeToLive / timeScale:
// 0.2 at a scale of 0.5 lasts 0.4 real seconds.
struct LifeCase {
    float timeScale;
    float timeToLive;
    float realSecondsVisible;
};

class AfterimageLife : public testing::TestWithParam<LifeCase> {};

TEST_P(AfterimageLife, AnAfterimageHidesItselfAfterItsTimeToLiveOfScaledTime) {
    const LifeCase c = GetParam();
    TestWorld world;
    // A period of 100 seconds keeps the dash to its immediate first afterimage, so the visible
    // count is a plain yes or no for that one copy.
    TrailRig rig(world, /*spawnPeriod*/ 100.0f, c.timeToLive);
    engine::Time::SetTimeScale(c.timeScale);
    world.StepFrame();  // a frame at the new scale
    rig.hub.PerformDash({1, 0, 0});
    rig.hub.StopDash();
    ASSERT_EQ(rig.Visible(), 1);
    int frames = 0;
    // The limit of 600 frames makes an afterimage that never hides fail the checks below instead
    // of hanging the test.
    while (rig.Visible() == 1 && frames < 600) {
        world.StepFrame();
        ++frames;
    }
    // The copy can only hide on a frame, so the measured time is a whole number of frames and may
    // miss the exact value by about one.
    EXPECT_NEAR(frames * TestWorld::FRAME_TIME, c.realSecondsVisible, 1.5f * TestWorld::FRAME_TIME);
    EXPECT_EQ(rig.Visible(), 0);
}

// The last case has no time to live at all, and its copy still shows for one frame before it
// hides.
INSTANTIATE_TEST_SUITE_P(Scales, AfterimageLife,
                         testing::Values(LifeCase{1.0f, 0.2f, 0.2f}, LifeCase{0.5f, 0.2f, 0.4f}, LifeCase{0.25f, 0.1f, 0.4f},
                                         LifeCase{1.0f, 0.0f, TestWorld::FRAME_TIME}));

TEST(TrailControllerTest, TheSecondariesAreFlippedNotSetSoUnpairedStartsAndStopsDrift) {
    TestWorld world;
    TrailRig rig(world);
    // A stop turns the primary off and flips both secondaries, and a start turns the primary on
    // and flips them too. From idle (off, on, on) the stop gives (off, off, off), the first start
    // (on, on, on) and the second (on, off, off).
    rig.hub.StopDash();
    EXPECT_EQ(rig.Emitting(), (Arrangement{false, false, false})) << "a stop without a start";
    rig.hub.PerformDash({1, 0, 0});
    EXPECT_EQ(rig.Emitting(), (Arrangement{true, true, true}));
    rig.hub.PerformDash({1, 0, 0});  // a second start: two spawning routines side by side
    EXPECT_EQ(rig.Emitting(), (Arrangement{true, false, false}));
    // Each start drops one afterimage at once, hence two. One period later both routines have
    // added another, hence four.
    EXPECT_EQ(rig.Visible(), 2);
    world.StepSeconds(0.1f);
    EXPECT_EQ(rig.Visible(), 4) << "both routines drop an afterimage every period";
    rig.hub.StopDash();  // ends both
    // Three more periods pass, so a routine that outlived the single stop would raise the count.
    world.StepSeconds(0.3f);
    EXPECT_EQ(rig.Visible(), 4);
}

TEST(TrailControllerTest, GuidesFollowThePrimaryTrailAndAfterimagesMarkTheirPlace) {
    TestWorld world;
    TrailRig rig(world);
    rig.hub.PerformDash({1, 0, 0});
    for (int frame = 1; frame <= 4; ++frame) {
        rig.character.GetTransform().SetPosition({static_cast<float>(frame), 0, 0});
        world.StepFrame();
    }
    engine::Guides guides;
    engine::HookCaller::DrawGuides(rig.controller, guides);
    // The guides join neighbouring trail points, so n points give n - 1 lines. The last line ends
    // at the newest point, where the character stood in the fourth frame.
    ASSERT_EQ(guides.Shapes().size(), rig.primary.Points().size() - 1);
    EXPECT_EQ(guides.Shapes().back().to, Vec3(4, 0, 0));

    engine::Guides ghostGuides;
    engine::HookCaller::DrawGuides(*rig.Ghosts()[0]->GetComponent<PlayerGhost>(), ghostGuides);
    // An afterimage draws a single shape, starting at its own position.
    ASSERT_EQ(ghostGuides.Shapes().size(), 1u);
    EXPECT_EQ(ghostGuides.Shapes()[0].from, rig.Ghosts()[0]->GetTransform().Position());
}

}  // namespace
