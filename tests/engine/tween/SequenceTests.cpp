/*
 * Plays sequences of tweens frame by frame in a TestWorld and checks their timing, callback order,
 * loops and ends. A sequence is built by a chain of Append calls, starts in a later frame or
 * through Complete, and then drives its steps, which end with it. The expected numbers rest on 60
 * frames a second and, where no ease is set, on the out-quad curve 1 - (1 - t)^2. Callbacks and
 * setters capture locals of the test by reference, so those locals have to outlive the stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::Sequence;
using engine::Tweens;
using engine::UiTweens;
using engine::Vec3;
using testing_support::TestWorld;

TEST(SequenceTiming, StepsPlayOneAfterTheOtherAndTheTotalIsExact) {
    // The win screen: fade in over 2/3 s, the headline pops to 1.2 times its scale in 1/2 s and
    // settles back in 2/3 s; 11/6 s in all.
    TestWorld world;
    auto& screen = world.Add<engine::CanvasGroup>("Win screen");
    engine::Transform& headline = world.CreateObject("Headline", &screen.GetTransform()).GetTransform();
    screen.SetAlpha(0.0f);
    headline.SetLocalScale(Vec3::Zero());
    const Vec3 authored{2, 2, 2};
    bool completed = false;
    // 2/3 + 1/2 + 2/3 s are 40 + 30 + 40 = 110 frames. The checks below stand on those borders:
    // 40, 70, 109 and 110.
    Sequence sequence = Tweens::NewSequence(world.Engine())
                            .Append(UiTweens::Fade(screen, 1.0f, 1.0f / 1.5f))
                            .Append(Tweens::Scale(headline, authored * 1.2f, 0.5f))
                            .Append(Tweens::Scale(headline, authored, 1.0f / 1.5f))
                            .OnComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 11.0f / 6.0f);

    world.StepFrames(40);
    EXPECT_EQ(screen.Alpha(), 1.0f);
    EXPECT_EQ(headline.LocalScale(), Vec3::Zero()) << "the headline waits, invisible, while the screen fades in";
    world.StepFrames(30);
    EXPECT_EQ(headline.LocalScale(), authored * 1.2f);
    world.StepFrames(39);
    EXPECT_FALSE(completed);
    world.StepFrame();
    EXPECT_EQ(headline.LocalScale(), authored);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 0u) << "its steps end with it";
}

TEST(SequenceCallbacks, CallbacksStepStartsAndLoopsComeInOrder) {
    TestWorld world;
    std::vector<std::string> log;
    // The text is copied into the returned callback, because the parameter is gone by the time the
    // callback runs; the log is shared by reference.
    auto note = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
    float value = 0.0f;
    auto step = [&](float to) {
        return Tweens::To<float>(
            world.Engine(), [&] { return value; }, [&](float v) { value = v; }, to, 0.1f);
    };
    // One pass takes 0.1 + 0.1 + 0.1 = 0.3 s and both loops 0.6 s, so the 0.65 s stepped in all
    // goes past the end. Start and end of the sequence are logged once, those of its steps in each
    // loop.
    Sequence sequence = Tweens::NewSequence(world.Engine())
                            .AppendCallback(note("callback"))
                            .Append(step(1.0f).OnStart(note("first starts")).OnComplete(note("first ends")))
                            .AppendInterval(0.1f)
                            .Append(step(2.0f).OnStart(note("second starts")))
                            .AppendCallback(note("last callback"))
                            .SetLoops(2)
                            .OnStart(note("sequence starts"))
                            .OnComplete(note("sequence ends"));
    world.StepSeconds(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence starts", "callback", "first starts"}));
    world.StepSeconds(0.3f);
    world.StepSeconds(0.3f);
    const std::vector<std::string> expected{"sequence starts", "callback",      "first starts",  "first ends",
                                            "second starts",   "last callback", "callback",      "first starts",
                                            "first ends",      "second starts", "last callback", "sequence ends"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(SequenceLoops, EachLoopRestartsFromTheFirstStepWithTheValuesPutBack) {
    // The dash-to-kill panel: a picture fades in, dashes to the enemy and fades out, again and again.
    TestWorld world;
    auto& player = world.Add<engine::Image>("Player");
    engine::Transform& body = player.GetTransform();
    body.SetPosition({0, 0, 0});
    player.SetAlpha(0.0f);
    int loopsStarted = 0;
    // One loop lasts 0.5 + 0.1 + 0.5 = 1.1 s, or 66 frames.
    Sequence sequence = Tweens::NewSequence(world.Engine())
                            .AppendCallback([&] { ++loopsStarted; })
                            .Append(UiTweens::Fade(player, 1.0f, 0.5f))
                            .Append(Tweens::Move(body, {100, 0, 0}, 0.1f))
                            .Append(UiTweens::Fade(player, 0.0f, 0.5f))
                            .SetLoops(-1);
    world.StepFrames(63);  // 1.05 s of a 1.1 s loop: fading out at the enemy
    EXPECT_EQ(loopsStarted, 1);
    EXPECT_EQ(body.Position(), Vec3(100, 0, 0));
    // The fade out has run 0.45 of 0.5 s: t = 0.9 eases to 1 - 0.1^2 = 0.99, which leaves an alpha
    // of 0.01.
    EXPECT_NEAR(player.Alpha(), 0.01f, 1e-4f);
    // Frame 67 lies in the second loop; the callback step has run again and the move is undone.
    world.StepFrames(4);
    EXPECT_EQ(loopsStarted, 2);
    EXPECT_EQ(body.Position(), Vec3(0, 0, 0)) << "back where the dash started";
    world.StepFrames(14);  // a quarter of a second into the second loop
    EXPECT_NEAR(player.Alpha(), 0.75f, 1e-3f) << "fading in again";
    world.StepSeconds(11.0f);
    // 12.35 s divided by 1.1 s is 11.2, so eleven loops are over and the twelfth is playing.
    EXPECT_EQ(loopsStarted, 12);
    EXPECT_TRUE(sequence.IsActive());
}

TEST(SequenceTargets, ABlinkStopsQuietlyWhenItsMarkIsDestroyed) {
    TestWorld world;
    auto& mark = world.Add<engine::Image>("Mark");
    // A copy taken before the blink starts, since the second step needs the colour from before the
    // first one wrote red.
    const ColorRGBA original = mark.Color();
    const ColorRGBA red{1, 0, 0, 1};
    Sequence blink = Tweens::NewSequence(world.Engine())
                         .Append(UiTweens::Color(mark, red, 0.3f))
                         .Append(UiTweens::Color(mark, original, 0.3f))
                         .SetLoops(-1);
    // Each step takes 0.3 s, or 18 frames, so these checks fall on the exact end of a step.
    world.StepFrames(18);
    EXPECT_EQ(mark.Color(), red);
    world.StepFrames(18);
    EXPECT_EQ(mark.Color(), original);
    world.StepFrames(18);
    EXPECT_EQ(mark.Color(), red) << "and again";

    // Five frames into the way back, so the mark goes while a step is under way; an endless
    // sequence would not stop by itself.
    world.StepFrames(5);
    engine::Destroy(mark.GetSceneObject());
    world.StepFrames(60);
    EXPECT_FALSE(blink.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 0u);
    EXPECT_TRUE(engine::Log::Entries().empty());
    blink.Kill();  // what the effect's own destruction does: nothing left to do
}

TEST(SequenceKill, KillingASequenceLeavesEverythingWhereItIs) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Panel");
    group.SetAlpha(0.0f);
    bool called = false;
    engine::Tween step = UiTweens::Fade(group, 1.0f, 1.0f);
    Sequence sequence =
        Tweens::NewSequence(world.Engine()).Append(step).AppendCallback([&] { called = true; }).OnComplete([&] { called = true; });
    world.StepFrames(30);
    step.Kill();
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "kill the sequence"));
    EXPECT_TRUE(step.IsActive()) << "a step is the sequence's to end";
    const float reached = group.Alpha();
    sequence.Kill();
    // Half a second was left of the fade, so 60 more frames would have finished it and called both
    // callbacks.
    world.StepFrames(60);
    EXPECT_EQ(group.Alpha(), reached);
    EXPECT_FALSE(called);
    EXPECT_FALSE(step.IsActive());
}

TEST(SequenceComplete, CallbacksThatCompleteTheirOwnSequenceRunOnce) {
    // A step's completion, or a callback step, that asks its own sequence to complete: the
    // sequence runs on to its end once, each callback once, instead of starting over inside itself.
    TestWorld world;
    std::vector<std::string> log;
    float value = 0.0f;
    auto step = [&](float to) {
        return Tweens::To<float>(
            world.Engine(), [&] { return value; }, [&](float v) { value = v; }, to, 0.1f);
    };
    // Declared before it is assigned because the callbacks capture it by reference; it holds the
    // real sequence by the time a frame runs them.
    Sequence played;
    played = Tweens::NewSequence(world.Engine())
                 .Append(step(1.0f).OnComplete([&] {
                     log.push_back("first ends");
                     played.Complete();
                 }))
                 .AppendCallback([&] { log.push_back("callback"); })
                 .Append(step(2.0f).OnComplete([&] { log.push_back("second ends"); }))
                 .OnComplete([&] { log.push_back("sequence ends"); });
    // The second step would normally end at 0.2 s. Finding its end in the log after 0.15 s shows
    // that Complete carried the sequence through the steps still ahead.
    world.StepSeconds(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"first ends", "callback", "second ends", "sequence ends"}));
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(played.IsActive());

    // Completed from outside, with a callback step that completes it too.
    log.clear();
    Sequence completed;
    completed = Tweens::NewSequence(world.Engine())
                    .Append(step(3.0f).OnStart([&] { log.push_back("start"); }).OnComplete([&] { log.push_back("first ends"); }))
                    .AppendCallback([&] {
                        log.push_back("callback");
                        completed.Complete();
                    })
                    .Append(step(4.0f).OnComplete([&] { log.push_back("second ends"); }))
                    .OnComplete([&] { log.push_back("sequence ends"); });
    // No frame has run yet, so Complete has to start the first step as well; "start" comes ahead
    // of its end in the log.
    completed.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "first ends", "callback", "second ends", "sequence ends"}));
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(completed.IsActive());
    world.StepFrames(2);
    EXPECT_EQ(log.size(), 5u);
}

TEST(SequenceBuilding, OnlyNewTweensJoinAndOnlyBeforeTheSequencePlays) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Panel");
    engine::Tween playing = UiTweens::Fade(group, 0.0f, 1.0f);
    // One frame is enough for the tween to start on its own, after which a sequence refuses it and
    // keeps a length of 0.
    world.StepFrame();
    Sequence sequence = Tweens::NewSequence(world.Engine()).Append(playing);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "started to play on its own"));
    EXPECT_EQ(sequence.Duration(), 0.0f);

    engine::Tween endless = UiTweens::Fade(group, 1.0f, 0.25f).SetLoops(-1);
    sequence.Append(endless);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f) << "an endless step plays once";
    Sequence other = Tweens::NewSequence(world.Engine()).Append(endless);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "already a step"));

    world.StepFrame();
    // The earlier warning also contains "started to play", so without clearing the log the next
    // check would pass on the old entry.
    engine::Log::Clear();
    sequence.AppendInterval(1.0f);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "started to play"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
    (void)other;
}

TEST(SequenceBuilding, LoopsSetOnAStepAfterItJoinedCountInTheLength) {
    TestWorld world;
    float value = 0.0f;
    bool completed = false;
    engine::Tween step = Tweens::To<float>(
        world.Engine(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    Sequence sequence = Tweens::NewSequence(world.Engine()).Append(step).AppendInterval(0.2f).OnComplete([&] { completed = true; });
    // The length follows the step's present loops: 3 x 0.1 + 0.2 = 0.5 s, then 0.1 + 0.2 = 0.3 s
    // for the endless setting, then 2 x 0.1 + 0.2 = 0.4 s.
    step.SetLoops(3);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    step.SetLoops(-1);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "plays once there"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.3f);
    step.SetLoops(2, engine::LoopType::Yoyo);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);

    // 0.4 s are 24 frames; this stops one short.
    world.StepFrames(23);
    EXPECT_FALSE(completed);
    world.StepFrame();
    EXPECT_TRUE(completed) << "it plays the length it reports";
    EXPECT_EQ(value, 0.0f) << "two yoyo loops end where they began";
}

}  // namespace
