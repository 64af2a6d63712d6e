// The dash: the impulse towards the aim point, the cancelled release, and the three ways a dash
// ends, each followed by gravity and the follow-up impulse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRig.h"
#include "engine/render/Guides.h"
#include "engine/core/internal/HookCaller.h"
#include "support/EventListen.h"
#include "support/PhysicsTestHelpers.h"

using engine::Vec3;
using ingame_tests::KindHaptics;
using ingame_tests::PlayerRig;
using ingame_tests::PlayerRigOptions;
using testing_support::Listen;

namespace {

// Haptic kind expected for a performed dash. KindHaptics records bare kind numbers, so the test
// compares with a number.
constexpr int SELECTION = 0;

using engine::FieldValue;
using testing_support::SetAuthored;

// Everything the hub says about dashes, and the body's velocity at the moment of each stop.
struct DashJournal {
    std::vector<std::string> events;
    std::vector<Vec3> directions;
    std::vector<Vec3> velocityAtStop;
    std::vector<bool> gravityAtStop;

    // The handlers capture this, so the journal must stay at one address while the hub can still
    // raise events. It subscribes on construction and must exist before the release it is to
    // record.
    explicit DashJournal(PlayerRig& rig) {
        Listen(rig.hub->OnDashPerformed, this, [this](Vec3 d) {
            events.push_back("performed");
            directions.push_back(d);
        });
        Listen(rig.hub->OnDashCancelled, this, [this] { events.push_back("cancelled"); });
        Listen(rig.hub->OnDashStop, this, [this, &rig] {
            events.push_back("stop");
            // Read inside the handler because gravity is back on by then, and later physics steps
            // would mix a fall into the follow-up speed.
            velocityAtStop.push_back(rig.body->Velocity());
            gravityAtStop.push_back(rig.body->UseGravity());
        });
    }
};

// Each test gets a fresh world and recorder. Tests that loop over cases build another world per
// case, so that no running dash or timer carries over.
class PlayerMovementControllerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    KindHaptics haptics;
};

// Expected speeds follow from share = aimed distance / maximum. Up to 0.3 the impulse is share x
// 50, above it the full 50; the follow-up is 10 x share, with the share capped at 1. Aimed at 2 of
// 10: 0.2 x 50 = 10, then 0.2 x 10 = 2. Aimed at 12 of 10: 50, then 10. A maximum of 0 gives 0 for
// both.
struct ImpulseCase {
    const char* name;
    float aimedDistance;  // the aim point's rest position, along x from the character
    float maxDashDistance;
    float impulse;   // expected speed right after the release (mass 1)
    float followUp;  // expected speed right after the stop
};

TEST_F(PlayerMovementControllerTest, TheImpulseGrowsWithTheAimedShareOfTheMaximumUpToThreeTenths) {
    const ImpulseCase cases[] = {
        {"far", 8.0f, 10.0f, 50.0f, 8.0f},
        {"near", 2.0f, 10.0f, 10.0f, 2.0f},
        // 3 / 10 is exactly the threshold in single precision: still the shrunk impulse.
        {"exactly three tenths", 3.0f, 10.0f, 15.0f, 3.0f},
        {"just past three tenths", 3.01f, 10.0f, 50.0f, 3.01f},
        {"beyond the maximum", 12.0f, 10.0f, 50.0f, 10.0f},
        {"no maximum distance", 2.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const ImpulseCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld caseWorld;
        PlayerRig rig(caseWorld, [&](PlayerData& d) { SetAuthored(d, "maxDashDistance", FieldValue(c.maxDashDistance)); },
                      {.aimRest = {c.aimedDistance, 0, 0}});
        DashJournal journal(rig);
        rig.Tap();
        // An assertion rather than an expectation, since directions[0] is read next and would be
        // out of range without a performed dash.
        ASSERT_EQ(journal.events, std::vector<std::string>{"performed"});
        EXPECT_EQ(journal.directions[0], Vec3(1, 0, 0));
        EXPECT_FALSE(rig.body->UseGravity());
        EXPECT_NEAR(rig.body->Velocity().x, c.impulse, 1e-4f);
        EXPECT_NEAR(rig.body->Velocity().y, 0.0f, 1e-4f);
        EXPECT_TRUE(rig.movement->IsDashing());

        // Longer than the 0.16 s a dash can last, so the slow cases end too: at 10 units a second
        // the near one has covered 1.6 of its 2 units when its time runs out.
        caseWorld.StepSeconds(0.3f);
        ASSERT_EQ(journal.events, (std::vector<std::string>{"performed", "stop"}));
        EXPECT_TRUE(journal.gravityAtStop[0]);
        // Along the direction actually travelled (straight along x: gravity was off).
        EXPECT_NEAR(journal.velocityAtStop[0].Magnitude(), c.followUp, 1e-3f);
        // With no maximum the follow-up is 0, so the velocity has no direction to check.
        if (c.followUp > 0.0f) {
            EXPECT_GT(journal.velocityAtStop[0].x, 0.0f);
        }
        EXPECT_FALSE(rig.movement->IsDashing());
    }
}

TEST_F(PlayerMovementControllerTest, AReleaseThatCannotDashIsCancelledAndLeavesTheBodyAlone) {
    struct CancelCase {
        const char* name;
        int charges;
        bool chargesUsed;
        bool withAim;
        bool cancelled;
    };
    // The middle case shows that a count of 0 blocks a dash only while charges are in use.
    const CancelCase cases[] = {
        {"no charge left", 0, true, true, true},
        {"charges not used", 0, false, true, false},
        {"no aim point", 5, true, false, true},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld caseWorld;
        // Built per case because its destructor disables vibration: after the first pass the
        // fixture's recorder would find the mode switched off.
        KindHaptics caseHaptics;
        PlayerRig rig(caseWorld,
                      [&](PlayerData& d) {
                          SetAuthored(d, "initialNumberOfCharges", FieldValue(c.charges));
                          SetAuthored(d, "areChargesUsed", FieldValue(c.chargesUsed));
                      },
                      {.withAim = c.withAim, .aimRest = {5, 0, 0}});
        DashJournal journal(rig);
        rig.Tap();
        if (c.cancelled) {
            EXPECT_EQ(journal.events, std::vector<std::string>{"cancelled"});
            EXPECT_TRUE(caseHaptics.Kinds().empty()) << "no selection haptic";
            EXPECT_TRUE(rig.body->UseGravity());
            EXPECT_FALSE(rig.movement->IsDashing());
            // Just x is compared, because gravity stays on after a cancelled release and may
            // already have changed y during the frame of the tap.
            EXPECT_NEAR(rig.body->Velocity().x, 0.0f, 1e-6f) << "no impulse";
        } else {
            EXPECT_EQ(journal.events, std::vector<std::string>{"performed"});
            EXPECT_EQ(caseHaptics.Kinds(), std::vector<int>{SELECTION});
            // 5 units lie past three tenths of the maximum, so the impulse is the full 50.
            EXPECT_NEAR(rig.body->Velocity().x, 50.0f, 1e-4f);
        }
    }
}

TEST_F(PlayerMovementControllerTest, ADashOfZeroLengthIsStillADashAndEndsOnItsTimer) {
    PlayerRig rig(world, {.aimRest = {0, 0, 0}});
    DashJournal journal(rig);
    rig.Tap();
    ASSERT_EQ(journal.events, std::vector<std::string>{"performed"});
    // The direction of a zero length must come out as the zero vector, not as a division by zero.
    EXPECT_EQ(journal.directions[0], Vec3(0, 0, 0));
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 4) << "a charge is spent all the same";
    EXPECT_EQ(rig.body->Velocity(), Vec3(0, 0, 0));
    world.StepSeconds(0.1f);
    EXPECT_TRUE(rig.movement->IsDashing()) << "no distance check for a zero length";
    // Now 0.2 s in all, past the 0.16 s limit.
    world.StepSeconds(0.1f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"performed", "stop"}));
}

// The longest a dash flies is counted in physics steps, not resumed with the frames: a dash that
// only its time ends carries as far at 30, 60 or 144 frames a second, whatever share of a physics
// step had passed when the finger lifted.
TEST_F(PlayerMovementControllerTest, ADashFliesAsFarAtEveryFrameRate) {
    const float step = engine::Time::FixedDeltaTime();
    // 0.15 s / 0.02 s = 7.5 steps, rounded up to 8. The expected flight is then 50 x 8 x 0.02 = 8
    // units, short of the aimed 12.
    ASSERT_EQ(Ingame::PlayerMovementController::FlightSteps(step), 8) << "steps of 0.02 s: the eighth has flown 0.15 s";
    const float flight = 50.0f * 8 * step;
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        // Waiting frames shift the release within a physics step: two frames at 144 a second leave
        // about 0.014 s of a 0.02 s step already passed.
        for (const int framesBefore : {0, 1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << 1.0f / frameTime << " frames a second, lifted after " << framesBefore << " frames");
            testing_support::TestWorld caseWorld;
            // Aimed beyond its reach: neither the distance nor a wall ends it.
            PlayerRig rig(caseWorld, {.playerFloats = true, .aimRest = {12, 0, 0}});
            caseWorld.StepFrames(framesBefore, frameTime);
            std::vector<float> stops;
            // The position is taken at the stop itself, because the follow-up impulse carries the
            // player further along x afterwards.
            Listen(rig.hub->OnDashStop, this, [&] { stops.push_back(rig.player->GetTransform().Position().x); });
            // Not Tap(), which steps a frame of the default length; here the release must be
            // delivered in a frame of the length under test.
            rig.Press();
            rig.Lift();
            caseWorld.StepSeconds(0.4f, frameTime);
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_NEAR(stops[0], flight, 1e-3f);
        }
    }
}

TEST_F(PlayerMovementControllerTest, AFastDashStopsOnceItHasCoveredTheAimedDistance) {
    // 3 units is exactly the threshold share, so the impulse is 0.3 x 1000 = 300.
    PlayerRig rig(world, [](PlayerData& d) { SetAuthored(d, "dashForce", FieldValue(1000.0f)); }, {.aimRest = {3, 0, 0}});
    DashJournal journal(rig);
    rig.Tap();
    const Vec3 start = rig.player->GetTransform().Position();
    // 300 units a second: the first physics steps carry it past 3 units, long before the timer.
    world.StepSeconds(0.05f);
    ASSERT_EQ(journal.events, (std::vector<std::string>{"performed", "stop"}));
    const float travelled = Vec3::Distance(start, rig.player->GetTransform().Position());
    EXPECT_GT(travelled, 3.0f);
    // The distance is checked between steps, so the dash may overshoot by up to one step, 300 x
    // 0.02 = 6 units. The extra 0.5 leaves room for the follow-up drift.
    EXPECT_LT(travelled, 3.0f + 300.0f * engine::Time::FixedDeltaTime() + 0.5f);
    EXPECT_NEAR(journal.velocityAtStop[0].x, 3.0f, 1e-3f) << "follow-up of 0.3 x afterDashForce";
}

TEST_F(PlayerMovementControllerTest, ACollisionEndsTheDashOnlyWhenTheTuningSaysSo) {
    for (const bool stopOnCollision : {true, false}) {
        SCOPED_TRACE(stopOnCollision ? "stops" : "flies on");
        testing_support::TestWorld caseWorld;
        // The wall stands well short of the aimed 8 units, so the distance check cannot end either
        // case.
        testing_support::AddBox(caseWorld.Scene(), "Wall", {2, 0, 0}, {0.2f, 6, 6});
        PlayerRig rig(caseWorld,
                      [&](PlayerData& d) { SetAuthored(d, "stopDashWhenCollidingWithEnvironment", FieldValue(stopOnCollision)); },
                      {.aimRest = {8, 0, 0}});
        DashJournal journal(rig);
        rig.Tap();
        caseWorld.StepSeconds(0.1f);  // the wall is met after about 0.03 s
        EXPECT_LT(rig.player->GetTransform().Position().x, 2.0f) << "the wall holds";
        if (stopOnCollision) {
            EXPECT_EQ(journal.events, (std::vector<std::string>{"performed", "stop"}));
        } else {
            EXPECT_EQ(journal.events, std::vector<std::string>{"performed"});
            EXPECT_TRUE(rig.movement->IsDashing());
        }
        // Passes the time limit: the dash held at the wall ends now, while the one already stopped
        // must not report a second stop.
        caseWorld.StepSeconds(0.2f);
        EXPECT_EQ(journal.events, (std::vector<std::string>{"performed", "stop"})) << "a later contact stops nothing";
    }
}

TEST_F(PlayerMovementControllerTest, AReleaseDuringADashStartsAnotherThatTheFirstTimerEnds) {
    PlayerRig rig(world, {.aimRest = {0, 0, 0}});  // zero length: only the timers end it
    DashJournal journal(rig);
    rig.Tap();
    world.StepSeconds(0.1f);
    rig.Tap();
    // The second release replaces the running dash without a stop in between.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"performed", "performed"}));
    EXPECT_EQ(rig.stats->CurrentNumberOfCharges(), 3);
    // 0.15 s after the first release (not the second), the first timer ends the second dash.
    world.StepSeconds(0.06f);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"performed", "performed", "stop"}));
    EXPECT_FALSE(rig.movement->IsDashing());
    // Runs past the moment, 0.15 s after the second release, when that dash's own timer would have
    // been due.
    world.StepSeconds(0.3f);
    EXPECT_EQ(journal.events.size(), 3u) << "the second timer was stopped with the dash";
}

TEST_F(PlayerMovementControllerTest, WhileDashingItsGuideShowsWhereTheDistanceCheckStops) {
    PlayerRig rig(world, {.aimRest = {0, 4, 0}});
    // Separate guide lists keep the idle drawing from counting towards the dashing one.
    engine::Guides idle;
    engine::HookCaller::DrawGuides(*rig.movement, idle);
    EXPECT_TRUE(idle.Shapes().empty());
    rig.Tap();
    engine::Guides dashing;
    engine::HookCaller::DrawGuides(*rig.movement, dashing);
    ASSERT_EQ(dashing.Shapes().size(), 1u);
    EXPECT_EQ(dashing.Shapes()[0].kind, engine::GuideKind::WireSphere);
    // The sphere is centred where the dash began, with the aimed distance as its radius: aimed
    // from the origin at (0, 4, 0), that is 4.
    EXPECT_EQ(dashing.Shapes()[0].from, Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(dashing.Shapes()[0].radius, 4.0f);
}

}  // namespace
