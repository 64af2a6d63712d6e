/*
 * Plays single tweens in a TestWorld and checks values, timing, kills, links, callbacks and loops.
 * Tweens come from the helpers for interface and transform values, from a component's getter and
 * setter named as template arguments, or from two lambdas. A table of cases runs each kind through
 * the same steps, with values widened to Quad so that one comparison serves them. A tween changes
 * nothing inside the call that makes it; frames, 60 to the second, move it on. The handle may be
 * dropped without stopping the tween.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/RichTextLabel.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::Tween;
using engine::Tweens;
using engine::UiTweens;
using engine::Vec3;
using testing_support::TestWorld;

// Any tweened value as four floats, to compare all kinds in one table.
struct Quad {
    // Parts a value does not use stay 0 on both sides, so they cannot make a comparison fail.
    float v[4] = {0, 0, 0, 0};
};
Quad Of(float x) { return {{x, 0, 0, 0}}; }
Quad Of(engine::Vec2 p) { return {{p.x, p.y, 0, 0}}; }
Quad Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
Quad Of(ColorRGBA c) { return {{c.r, c.g, c.b, c.a}}; }
// Moves each part by the same share: from 0.2 to 1.0 at t = 0.75 gives 0.8.
Quad Between(const Quad& a, const Quad& b, float t) {
    Quad out;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}
void ExpectNear(const Quad& actual, const Quad& expected, const std::string& label) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual.v[i], expected.v[i], 1e-4f) << label << " [" << i << "]";
}
// No tolerance: a tween must land on its end value itself, and must leave the start value alone
// until it plays.
void ExpectExact(const Quad& actual, const Quad& expected, const std::string& label) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(actual.v[i], expected.v[i]) << label << " [" << i << "]";
}

// A component of some module the tween library has never heard of, with its own accessors;
// it counts its writes where a test can read them after it is gone.
class Gauge : public engine::Component {
public:
    float Level() const { return _level; }
    // Each call is counted, even one that leaves the level as it was. The counter may be null, and
    // then nothing is counted.
    void SetLevel(float level) {
        _level = level;
        if (writes) ++*writes;
    }
    // The getter returns by value and the setter takes a reference; the tween has to find one
    // value type for such a mixed pair.
    engine::Vec2 Offset() const { return _offset; }
    void SetOffset(const engine::Vec2& offset) { _offset = offset; }

    // Not owned: it points at a local of the test, which therefore has to live as long as the
    // gauge can be written.
    int* writes = nullptr;

private:
    float _level = 0.25f;
    engine::Vec2 _offset{1, -1};
};

// The objects the tweens of a test act on.
struct Targets {
    // Members are set up in the order of their declarations, so parent has to stay declared before
    // child, which is created under it.
    explicit Targets(TestWorld& world)
        : group(world.Add<engine::CanvasGroup>("Group")),
          image(world.Add<engine::Image>("Image")),
          label(world.Add<engine::RichTextLabel>("Label")),
          parent(world.CreateObject("Parent").GetTransform()),
          child(world.CreateObject("Child", &parent).GetTransform()),
          gauge(world.Add<Gauge>("Gauge")) {
        group.SetAlpha(0.2f);
        image.SetColor({1.0f, 0.5f, 0.0f, 0.9f});
        // With this parent the child's local (1, 2, 3) becomes the world position (10 + 2 x 1, 2 x
        // 2, 2 x 3) = (12, 4, 6), the start value of the move cases.
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 2, 3});
    }
    // The world owns what these refer to, so a Targets must not be used after its world is gone.
    engine::CanvasGroup& group;
    engine::Image& image;
    engine::RichTextLabel& label;
    engine::Transform& parent;
    engine::Transform& child;
    Gauge& gauge;
    // Belongs to no component; the getter and setter case reaches it through lambdas that capture
    // the Targets, which has to stay put while the tween plays.
    float custom = 4.0f;
};

struct TweenCase {
    const char* label;
    std::function<Tween(Targets&)> start;
    std::function<Quad(Targets&)> read;
    Quad from;
    Quad to;
};

std::vector<TweenCase> Cases() {
    // Every case lasts 0.5 s, which the frame counts of the test below depend on. The from values
    // repeat what Targets sets up, so a change there has to be made here as well.
    return {
        {"canvas group alpha", [](Targets& t) { return UiTweens::Fade(t.group, 1.0f, 0.5f); },
         [](Targets& t) { return Of(t.group.Alpha()); }, Of(0.2f), Of(1.0f)},
        {"image colour",
         [](Targets& t) {
             return UiTweens::Color(t.image, {0.0f, 1.0f, 1.0f, 0.1f}, 0.5f);
         },
         [](Targets& t) { return Of(t.image.Color()); }, Of(ColorRGBA{1.0f, 0.5f, 0.0f, 0.9f}), Of(ColorRGBA{0.0f, 1.0f, 1.0f, 0.1f})},
        {"image alpha alone", [](Targets& t) { return UiTweens::Fade(t.image, 0.0f, 0.5f); },
         [](Targets& t) { return Of(t.image.Color()); }, Of(ColorRGBA{1.0f, 0.5f, 0.0f, 0.9f}), Of(ColorRGBA{1.0f, 0.5f, 0.0f, 0.0f})},
        {"a label's alpha", [](Targets& t) { return UiTweens::Fade(t.label, 0.5f, 0.5f); }, [](Targets& t) { return Of(t.label.Color()); },
         Of(ColorRGBA::White()), Of(ColorRGBA{1.0f, 1.0f, 1.0f, 0.5f})},
        {"local scale",
         [](Targets& t) {
             return Tweens::Scale(t.child, {3, 1, 0}, 0.5f);
         },
         [](Targets& t) { return Of(t.child.LocalScale()); }, Of(Vec3{1, 1, 1}), Of(Vec3{3, 1, 0})},
        {"world position under a moved, scaled parent",
         [](Targets& t) {
             // The target is given in world space: under this parent it stands for the local
             // position (5, 0, 0).
             return Tweens::Move(t.child, {20, 0, 0}, 0.5f);
         },
         [](Targets& t) { return Of(t.child.Position()); }, Of(Vec3{12, 4, 6}), Of(Vec3{20, 0, 0})},
        {"world x alone", [](Targets& t) { return Tweens::MoveX(t.child, 0.0f, 0.5f); }, [](Targets& t) { return Of(t.child.Position()); },
         Of(Vec3{12, 4, 6}), Of(Vec3{0, 4, 6})},
        {"a component's own accessors", [](Targets& t) { return Tweens::To<&Gauge::Level, &Gauge::SetLevel>(t.gauge, 1.25f, 0.5f); },
         [](Targets& t) { return Of(t.gauge.Level()); }, Of(0.25f), Of(1.25f)},
        {"a two-float value with a setter by reference",
         [](Targets& t) {
             return Tweens::To<&Gauge::Offset, &Gauge::SetOffset>(t.gauge, {-3, 3}, 0.5f);
         },
         [](Targets& t) { return Of(t.gauge.Offset()); }, Of(engine::Vec2{1, -1}), Of(engine::Vec2{-3, 3})},
        {"a getter and a setter",
         [](Targets& t) {
             // With no component to take the engine from, the call has to be given it.
             return Tweens::To<float>(
                 t.gauge.GetEngine(), [&t] { return t.custom; }, [&t](float v) { t.custom = v; }, -4.0f, 0.5f);
         },
         [](Targets& t) { return Of(t.custom); }, Of(4.0f), Of(-4.0f)},
    };
}

TEST(TweenTiming, EveryTargetStartsNextFrameIsThreeQuartersThereHalfwayAndEndsExactly) {
    for (const TweenCase& c : Cases()) {
        TestWorld world;
        Targets targets(world);
        int completions = 0;
        Tween tween = c.start(targets).OnComplete([&] { ++completions; });
        ExpectExact(c.read(targets), c.from, std::string(c.label) + ": untouched when made");

        world.StepFrames(15);  // 0.25 s of 0.5 s, with the default out-quad ease
        // Half the time eases to 1 - 0.5^2 = 0.75 of the way.
        ExpectNear(c.read(targets), Between(c.from, c.to, 0.75f), std::string(c.label) + ": halfway");
        EXPECT_TRUE(tween.IsActive()) << c.label;

        world.StepFrames(14);
        EXPECT_EQ(completions, 0) << c.label << ": one frame before the end";
        world.StepFrame();
        ExpectExact(c.read(targets), c.to, std::string(c.label) + ": at the end");
        EXPECT_EQ(completions, 1) << c.label;
        EXPECT_FALSE(tween.IsActive()) << c.label << ": killed when complete";
        world.StepFrames(5);
        EXPECT_EQ(completions, 1) << c.label;
    }
}

TEST(TweenTiming, EaseAndTimeModeChangeTheProgress) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Group");
    group.SetAlpha(0.0f);
    Tween linear = UiTweens::Fade(group, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
    world.StepFrames(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    // Ended here so that it does not write to the same group alongside the fade started below.
    linear.Kill();

    // Slow motion slows a tween down; one that ignores the time scale runs on in real time.
    auto& other = world.Add<engine::CanvasGroup>("Other");
    other.SetAlpha(0.0f);
    group.SetAlpha(0.0f);
    UiTweens::Fade(group, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
    UiTweens::Fade(other, 1.0f, 1.0f).SetEase(engine::Ease::Linear).SetIgnoreTimeScale();
    // At half speed 30 frames count as 0.25 s for the first fade and 0.5 s for the second. The
    // next 30, at a time scale of 0, add nothing to the first and bring the second to its end.
    engine::Time::SetTimeScale(0.5f);
    world.StepFrames(30);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-4f);
    EXPECT_NEAR(other.Alpha(), 0.5f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    world.StepFrames(30);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-4f) << "a time scale of 0 freezes it";
    EXPECT_EQ(other.Alpha(), 1.0f);
}

TEST(TweenKill, KillLeavesTheValueWhereItIsWithoutTheCallback) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Group");
    group.SetAlpha(0.0f);
    bool completed = false;
    Tween tween = UiTweens::Fade(group, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    world.StepFrames(30);
    const float reached = group.Alpha();
    tween.Kill();
    tween.Kill();  // again: nothing
    world.StepFrames(60);
    EXPECT_EQ(group.Alpha(), reached);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 0u);

    // A stale handle never reaches the tween that reuses its slot.
    Tween next = UiTweens::Fade(group, 0.0f, 1.0f);
    world.StepFrame();
    tween.Kill();
    // The callback given through the dead handle must not land on the new tween: completing that
    // one below leaves completed false.
    tween.SetEase(engine::Ease::Linear).OnComplete([&] { completed = true; });
    EXPECT_TRUE(next.IsActive());
    next.Complete();
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(completed);
}

TEST(TweenKill, CompleteJumpsToTheEndAndCallsBack) {
    TestWorld world;
    auto& image = world.Add<engine::Image>("Image");
    int completions = 0;
    Tween tween = UiTweens::Fade(image, 0.0f, 5.0f).OnComplete([&] { ++completions; });
    tween.Complete();  // before it has played at all
    EXPECT_EQ(image.Alpha(), 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    world.StepFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTargets, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Menu");
    auto& image = world.Add<engine::Image>("Mark");
    bool completed = false;
    Tween fade = UiTweens::Fade(group, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    float written = 0.0f;
    // This tween has no target of its own, so the link to the image is what ties its life to an
    // object.
    Tween linked = Tweens::To<float>(
                       world.Engine(), [] { return 0.0f; }, [&](float v) { written = v; }, 1.0f, 1.0f)
                       .SetLink(image);
    // The component alone goes; its object stays.
    auto& gauge = world.Add<Gauge>("Gauge");
    // Declared outside the gauge because it is read after the gauge is destroyed.
    int gaugeWrites = 0;
    gauge.writes = &gaugeWrites;
    Tween level = Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    world.StepFrames(10);
    // One write per frame, so the count shows below whether a frame still reached the gauge.
    EXPECT_EQ(gaugeWrites, 10);

    engine::Destroy(group.GetSceneObject());
    engine::Destroy(image);
    engine::Destroy(gauge);
    const float writtenBefore = written;
    world.StepFrame();  // the tweens play before the marked objects are removed
    EXPECT_EQ(gaugeWrites, 10) << "a target marked for destruction is let go at once";
    // Two seconds, twice the length of the tweens, so one that had survived would have completed
    // by now.
    world.StepFrames(120);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(level.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(written, writtenBefore) << "the setter is not called once its link is gone";
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 0u);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST(TweenTargets, KillTweensOfEndsWhatReachesTheObjectAndNothingElse) {
    // By target, by link, and through a step of a sequence; a tween of another component of the
    // same object, and one of another object, play on.
    TestWorld world;
    auto& gauge = world.Add<Gauge>("Gauge");
    auto& group = gauge.GetSceneObject().AddComponent<engine::CanvasGroup>();
    auto& other = world.Add<Gauge>("Other");
    bool completed = false;
    Tween byTarget = Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween byLink = Tweens::To<float>(
                       world.Engine(), [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
                       .SetLink(gauge);
    // At the kill, after 3 frames, the interval is still running and the step on the gauge has not
    // begun; the sequence is found all the same.
    engine::Sequence bySequenceStep =
        Tweens::NewSequence(world.Engine()).AppendInterval(0.5f).Append(Tweens::To<&Gauge::Offset, &Gauge::SetOffset>(gauge, {0, 0}, 1.0f));
    Tween sameObject = UiTweens::Fade(group, 0.0f, 1.0f);
    Tween otherObject = Tweens::To<&Gauge::Level, &Gauge::SetLevel>(other, 1.0f, 1.0f);
    world.StepFrames(3);

    // The sequence counts once and its step not separately: by target, by link and by step make 3.
    EXPECT_EQ(Tweens::KillTweensOf(gauge), 3);
    EXPECT_FALSE(byTarget.IsActive());
    EXPECT_FALSE(byLink.IsActive());
    EXPECT_FALSE(bySequenceStep.IsActive());
    EXPECT_TRUE(sameObject.IsActive());
    EXPECT_TRUE(otherObject.IsActive());
    const float kept = gauge.Level();
    // Outlasts the 1 s of the two tweens left, which reach their ends while the gauge stays where
    // it was.
    world.StepSeconds(2.0f);
    EXPECT_EQ(gauge.Level(), kept);
    EXPECT_FALSE(completed);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(other.Level(), 1.0f);
    EXPECT_EQ(Tweens::KillTweensOf(gauge), 0);
}

TEST(TweenCallbacks, CallbacksMayKillStartAndDestroyWhileTheFrameIsPlayed) {
    // One completion, in the middle of the frame's pass, kills a tween that comes later in the
    // list and one that came earlier, destroys the target of a later one, and starts a tween and
    // a sequence; everything else plays on as if nothing had happened.
    TestWorld world;
    auto& early = world.Add<engine::CanvasGroup>("Early");
    auto& trigger = world.Add<engine::CanvasGroup>("Trigger");
    auto& late = world.Add<engine::CanvasGroup>("Late");
    auto& doomed = world.Add<engine::Image>("Doomed");
    auto& bystander = world.Add<engine::CanvasGroup>("Bystander");
    auto& started = world.Add<engine::CanvasGroup>("Started");
    for (auto* group : {&early, &late, &bystander, &started}) group->SetAlpha(0.0f);

    Tween earlyTween = UiTweens::Fade(early, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
    // Declared up here because the trigger's callback captures them by reference before they are
    // assigned.
    Tween lateTween;
    Tween startedTween;
    engine::Sequence startedSequence;
    bool doomedCompleted = false;
    // Made second, so early comes before it in the pass and late, doomed and bystander after it.
    // Its 0.1 s end in frame 6.
    UiTweens::Fade(trigger, 0.0f, 0.1f).OnComplete([&] {
        earlyTween.Kill();
        lateTween.Kill();
        engine::Destroy(doomed.GetSceneObject());
        startedTween = UiTweens::Fade(started, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
        startedSequence = Tweens::NewSequence(world.Engine()).AppendInterval(0.1f).Append(UiTweens::Fade(trigger, 1.0f, 0.1f));
    });
    lateTween = UiTweens::Fade(late, 1.0f, 1.0f);
    Tween doomedTween = UiTweens::Fade(doomed, 0.0f, 1.0f).OnComplete([&] { doomedCompleted = true; });
    Tween bystanderTween = UiTweens::Fade(bystander, 1.0f, 1.0f).SetEase(engine::Ease::Linear);

    world.StepFrames(6);  // the trigger completes in the sixth frame
    const float earlyKept = early.Alpha();
    const float lateKept = late.Alpha();
    EXPECT_FALSE(earlyTween.IsActive());
    EXPECT_FALSE(lateTween.IsActive());
    EXPECT_EQ(started.Alpha(), 0.0f) << "a tween made in the pass starts in the next frame";
    // 30 frames are the 0.5 s of the started fade; the sequence needs 0.1 + 0.1 = 0.2 s of them.
    world.StepFrames(30);
    EXPECT_EQ(early.Alpha(), earlyKept);
    EXPECT_EQ(late.Alpha(), lateKept);
    EXPECT_FALSE(doomedTween.IsActive());
    EXPECT_FALSE(doomedCompleted);
    EXPECT_NEAR(started.Alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(startedTween.IsActive());
    EXPECT_EQ(trigger.Alpha(), 1.0f);
    EXPECT_FALSE(startedSequence.IsActive());
    // 36 frames of a linear 1 s fade give 0.6, so the bystander missed no frame and got none
    // twice.
    EXPECT_NEAR(bystander.Alpha(), 0.6f, 1e-4f);
    EXPECT_TRUE(bystanderTween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 1u);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST(TweenLoops, RestartYoyoAndEndlessLoops) {
    TestWorld world;
    float restart = 0.0f, yoyo = 0.0f, endless = 0.0f;
    int restartDone = 0, yoyoDone = 0;
    // Captures the caller's variable by reference through the parameter, so each tween drives the
    // float it was given.
    auto make = [&world](float& value) {
        return Tweens::To<float>(
                   world.Engine(), [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f)
            .SetEase(engine::Ease::Linear);
    };
    // 3 x 0.5 s end at frame 90, the yoyo's 2 x 0.5 s at frame 60; the checks below stand on both.
    make(restart).SetLoops(3).OnComplete([&] { ++restartDone; });
    make(yoyo).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
    Tween forever = make(endless).SetLoops(-1);

    world.StepFrames(45);  // 0.75 s: half-way through the second loop
    EXPECT_NEAR(restart, 0.5f, 1e-4f) << "the second loop starts from the start value again";
    EXPECT_NEAR(yoyo, 0.5f, 1e-4f) << "on its way back";
    world.StepFrames(15);
    EXPECT_EQ(yoyo, 0.0f) << "two yoyo loops end where they began";
    EXPECT_EQ(yoyoDone, 1);
    world.StepFrames(30);
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(restartDone, 1);
    world.StepFrames(600);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(endless, 0.0f, 1e-4f) << "11.5 s: exactly at the start of a loop";
}

TEST(TweenLifecycle, ZeroDurationCallbacksThatThrowAndSceneChanges) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Group");
    // A duration of 0 still waits for the next frame, then jumps to the end and finishes there.
    Tween instant = UiTweens::Fade(group, 0.0f, 0.0f);
    EXPECT_EQ(group.Alpha(), 1.0f) << "nothing happens inside the call";
    world.StepFrame();
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(instant.IsActive());

    // A callback that throws is logged; the other tweens go on.
    auto& image = world.Add<engine::Image>("Image");
    // Its end comes at 0.1 s, halfway through the image's fade, which has to go on to 0.
    UiTweens::Fade(group, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("callback failed"); });
    UiTweens::Fade(image, 0.0f, 0.2f);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "callback failed"));
    EXPECT_EQ(image.Alpha(), 0.0f);

    // A new scene ends every tween: what their callbacks would reach is gone.
    bool completed = false;
    // Touches no object of the scene, so nothing but the change of scene can end it before its 1 s
    // is over.
    Tweens::To<float>(
        world.Engine(), [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
        .OnComplete([&] { completed = true; });
    world.Engine().Scenes().Add("Next", [](engine::Scene&) {});
    world.Engine().LoadSceneNow(0);
    world.StepSeconds(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(world.Engine()), 0u);
}

}  // namespace
