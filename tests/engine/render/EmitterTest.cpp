/*
 * Runs trails and particle sprays through simulated time and checks what is alive at chosen
 * moments. Each test sets times and rates, steps the world by frames or seconds, and reads back
 * points, colours or particle counts. Particle settings are written by field name, and a spray
 * must be told to play before it emits.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vec3;
using testing_support::SetAuthored;
using testing_support::TestWorld;

TEST(TrailRendererTest, LaysPointsWhileEmittingAndLetsThemFadeAfterTheirTime) {
    TestWorld world;
    auto& trail = world.Add<TrailRenderer>("Trail");
    trail.SetTime(0.5f);
    for (int i = 0; i < 10; ++i) {
        trail.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        world.StepFrame();
    }
    // The time of 0.5 s outlasts these ten frames, so no point has faded yet. Points run from
    // oldest to newest: the front is x = 0, the back x = 9.
    EXPECT_EQ(trail.Points().size(), 10u);
    EXPECT_EQ(trail.Points().front().position, Vec3(0, 0, 0));

    trail.SetEmitting(false);  // what is laid stays until its time is up
    // The move would lay a point at 20 if emission were still on; the newest point must remain x =
    // 9.
    trail.GetTransform().SetPosition({20, 0, 0});
    world.StepFrame();
    EXPECT_EQ(trail.Points().back().position, Vec3(9, 0, 0));
    // 0.6 s is longer than the trail's 0.5 s, so even the newest point has expired.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(trail.Points().empty());

    trail.SetEmitting(true);
    world.StepFrames(5);  // resting: one point, kept fresh
    EXPECT_EQ(trail.Points().size(), 1u);
}

TEST(TrailRendererTest, ColourRunsFromStartAtTheHeadToEndAtTheTail) {
    TestWorld world;
    auto& trail = world.Add<TrailRenderer>("Trail");
    trail.SetTime(1.0f);
    trail.SetStartColor(ColorRGBA::Red());
    trail.SetEndColor(ColorRGBA::Clear());
    EXPECT_EQ(trail.ColorAtAge(0.0f), ColorRGBA::Red());
    // Halfway through a time of 1 s, red (1, 0, 0, 1) and clear (0, 0, 0, 0) mix to (0.5, 0, 0,
    // 0.5): alpha fades along with the colour. An age past the time stays at the end colour.
    EXPECT_EQ(trail.ColorAtAge(0.5f), ColorRGBA(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(trail.ColorAtAge(2.0f), ColorRGBA::Clear());
    trail.SetTime(0.0f);
    EXPECT_EQ(trail.ColorAtAge(0.0f), ColorRGBA::Clear()) << "a trail of no time is gone at once, never divided by 0";
}

TEST(ParticleSystemTest, APlayEmitsItsBurstAndARateUntilTheDurationEnds) {
    TestWorld world;
    auto& spray = world.Add<ParticleSystem>("Spray");
    SetAuthored(spray, "burstCount", 5);
    SetAuthored(spray, "emissionRate", 30.0f);
    SetAuthored(spray, "duration", 1.0f);
    SetAuthored(spray, "startLifetime", 10.0f);
    world.StepFrame();
    EXPECT_EQ(spray.ParticleCount(), 0) << "not playing on its own";

    spray.Play();
    // The burst comes out within Play itself, before any frame is stepped.
    EXPECT_EQ(spray.ParticleCount(), 5);
    world.StepSeconds(1.5f);
    EXPECT_FALSE(spray.IsPlaying());
    EXPECT_TRUE(spray.IsAlive()) << "its particles still fly";
    // The rate adds 30 a second for 1 s to the burst of 5; the last half second adds none. Nothing
    // has died, as particles live 10 s. The tolerance of 1 allows for where the frames fall. The
    // loop below relies on the burst holding the first five places.
    EXPECT_NEAR(spray.ParticleCount(), 5 + 30, 1);
    // The burst left upwards at 5 units a second 1.5 s ago: gravity has brought it below its start.
    for (int i = 0; i < 5; ++i) EXPECT_LT(spray.Particles()[static_cast<std::size_t>(i)].position.y, 0.0f) << "gravity pulls them down";

    spray.Clear();
    EXPECT_FALSE(spray.IsAlive());
}

TEST(ParticleSystemTest, StopEndsEmissionButNotTheParticlesAndLoopingRestartsTheBurst) {
    TestWorld world;
    auto& spray = world.Add<ParticleSystem>("Spray");
    SetAuthored(spray, "burstCount", 4);
    SetAuthored(spray, "duration", 0.5f);
    SetAuthored(spray, "looping", true);
    SetAuthored(spray, "startLifetime", 0.4f);
    spray.Play();
    // The first burst dies at 0.4 s and the second cycle opens at 0.5 s, so at 0.55 s the 4
    // particles are those of the second burst, 0.05 s old.
    world.StepSeconds(0.55f);
    EXPECT_EQ(spray.ParticleCount(), 4) << "the first burst died, the second cycle opened with its own";
    spray.Stop();
    EXPECT_EQ(spray.ParticleCount(), 4);
    // Another 0.5 s outlasts their 0.4 s lifetime, and a stopped spray opens no third cycle.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(spray.IsAlive());
}

TEST(ParticleSystemTest, SlowMotionSlowsTheSpray) {
    TestWorld world;
    auto& spray = world.Add<ParticleSystem>("Spray");
    SetAuthored(spray, "burstCount", 3);
    SetAuthored(spray, "startLifetime", 0.5f);
    spray.Play();
    engine::Time::SetTimeScale(0.25f);
    world.StepSeconds(1.0f);  // a quarter second of game time
    EXPECT_EQ(spray.ParticleCount(), 3);
    // The scale is set through a static call, not on this world, so it is put back to 1. The
    // particles have aged 0.25 s so far; 0.3 s more at full speed makes 0.55 s, past their 0.5 s
    // lifetime.
    engine::Time::SetTimeScale(1.0f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(spray.ParticleCount(), 0);
}

}  // namespace
