// The level cycle through the screens: a level end shows its screen, a button on it asks for the
// next level or a restart, the transition closes and the level manager changes the level after
// the transition's state length plus 0.2 s; in the new scene the transition opens again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "support/SaveRecordHelpers.h"
#include "support/SecondsUntil.h"
#include "support/TestWorld.h"
#include "game/Ingame/UI/LevelScreensBuild.h"

namespace {

using screens_tests::LevelBuildOptions;
using screens_tests::LevelScreensBuild;
using testing_support::SecondsUntil;
using testing_support::TestWorld;

constexpr float FRAME = TestWorld::FRAME_TIME;
// A tween or wait ends on the first frame after its time; one more frame absorbs the rounding.
constexpr float FRAME_SLACK = 2.0f * FRAME;

struct CycleCase {
    friend void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    bool isVictory;
    float animationDuration;
    // The three steps of the screen: fade in, headline past its size, headline back.
    float fade, grow, settle;
    int sceneAfter;       // the scene the button leads to
    int levelSavedAfter;  // the level number on disk afterwards
};

class LevelCycleTest : public testing::TestWithParam<CycleCase> {};

TEST_P(LevelCycleTest, TheEndScreenAnimatesInAndItsButtonClosesTheTransitionThenChangesTheLevel) {
    const CycleCase& c = GetParam();
    TestWorld world;
    LevelBuildOptions options;
    options.animationDuration = c.animationDuration;
    LevelScreensBuild build(world, 2, options);
    build.Launch(0);
    const screens_tests::LevelParts first = build.Level();

    // The transition was authored inactive; the after-level menu switched it on and it opened.
    ASSERT_TRUE(first.transition->GetSceneObject().ActiveSelf());
    EXPECT_EQ(first.animator->CurrentStateInfo().name, "Opening");
    EXPECT_FALSE(first.winScreen->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(first.loseScreen->GetSceneObject().ActiveSelf());
    world.StepFrames(2);
    EXPECT_FALSE(first.animator->IsTriggerSet("Open")) << "the trigger fires once";
    world.StepSeconds(1.0f);
    ASSERT_EQ(first.animator->CurrentStateInfo().name, "Open");

    first.game->EndLevel(c.isVictory);
    engine::CanvasGroup* shown = c.isVictory ? first.winScreen : first.loseScreen;
    engine::CanvasGroup* hidden = c.isVictory ? first.loseScreen : first.winScreen;
    engine::Transform& headline = (c.isVictory ? first.winText : first.loseText)->GetTransform();
    ASSERT_TRUE(shown->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(hidden->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(shown->Alpha(), 0.0f);
    EXPECT_EQ(headline.LocalScale(), engine::Vec3::Zero());

    // The headline stays at nothing while the screen fades in.
    float largestWhileFading = 0.0f;
    const auto faded = SecondsUntil(world, [&] {
        if (shown->Alpha() < 1.0f) largestWhileFading = std::max(largestWhileFading, headline.LocalScale().x);
        return shown->Alpha() >= 1.0f;
    });
    ASSERT_TRUE(faded);
    EXPECT_NEAR(*faded, c.fade, FRAME_SLACK);
    EXPECT_EQ(largestWhileFading, 0.0f);
    const auto grown = SecondsUntil(world, [&] { return headline.LocalScale().x >= 2.4f - 1e-4f; });
    ASSERT_TRUE(grown) << "the headline overshoots its authored scale of 2 by 1.2";
    EXPECT_NEAR(*faded + *grown, c.fade + c.grow, FRAME_SLACK);
    const auto settled = SecondsUntil(world, [&] { return headline.LocalScale().x <= 2.0f + 1e-4f; });
    ASSERT_TRUE(settled);
    EXPECT_NEAR(*faded + *grown + *settled, c.fade + c.grow + c.settle, FRAME_SLACK);
    world.StepSeconds(1.0f);
    EXPECT_EQ(headline.LocalScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_TRUE(shown->GetSceneObject().ActiveSelf()) << "the screen stays up";

    // The button on the screen asks; the transition closes; after the length of "Open" (1 s, the
    // state it was in) plus 0.2 s the level changes, not after the closing's own 0.75 s.
    const int buildsBefore = build.TotalBuilds();
    world.Pointers().PointerDown(0, screens_tests::SCREEN_BUTTON_AT);
    world.Pointers().PointerUp(0, screens_tests::SCREEN_BUTTON_AT);
    world.StepFrame();
    EXPECT_EQ(first.animator->CurrentStateInfo().name, "Closing");
    const auto changed = SecondsUntil(world, [&] { return build.TotalBuilds() > buildsBefore; });
    ASSERT_TRUE(changed);
    EXPECT_NEAR(*changed + FRAME, 1.2f, FRAME_SLACK);

    EXPECT_EQ(world.Engine().ActiveSceneIndex(), c.sceneAfter);
    const auto onDisk = testing_support::ReadRecordOnDisk(world.TempDir());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->level, c.levelSavedAfter);

    // The new scene's transition opens again.
    world.StepFrame();
    const screens_tests::LevelParts next = build.Level();
    ASSERT_NE(next.animator, first.animator);
    EXPECT_EQ(next.animator->CurrentStateInfo().name, "Opening");
    EXPECT_FALSE(next.winScreen->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(next.loseScreen->GetSceneObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelCycleTest,
    testing::Values(CycleCase{"win with the default duration: next level", true, 1.0f, 2.0f / 3.0f, 0.5f, 2.0f / 3.0f, 1, 1},
                    CycleCase{"loss with a duration of 3: restart", false, 3.0f, 2.0f, 1.5f, 2.0f, 0, 0}),
    [](const testing::TestParamInfo<CycleCase>& info) { return info.param.isVictory ? std::string("Win") : std::string("Loss"); });

struct WaitCase {
    const char* name;
    bool withAnimator;
    float timeScale;  // at the moment of the request
    bool restart;
    float realSeconds;  // from the request to the level change
};

TEST(LevelTransitionWait, TheLevelChangesAfterTheCurrentStatesLengthPlusTheOffsetInScaledTime) {
    const WaitCase cases[] = {
        {"a restart from the open state of 1 s", true, 1.0f, true, 1.2f},
        {"the next level at half speed: the wait counts scaled time", true, 0.5f, false, 2.4f},
        {"no animator: the offset alone", false, 1.0f, false, 0.2f},
        {"no animator, a restart", false, 1.0f, true, 0.2f},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(1.0f);
        TestWorld world;
        LevelBuildOptions options;
        options.withAnimator = c.withAnimator;
        LevelScreensBuild build(world, 2, options);
        build.Launch(0);
        world.StepSeconds(1.1f);  // the opening has played: the animator is in "Open"
        const screens_tests::LevelParts level = build.Level();
        if (level.animator) {
            ASSERT_EQ(level.animator->CurrentStateInfo().name, "Open");
        }

        engine::Time::SetTimeScale(c.timeScale);
        if (c.restart) {
            level.game->RestartLevel();
        } else {
            level.game->LoadNextLevel();
        }
        const int buildsBefore = build.TotalBuilds();
        const auto changed = SecondsUntil(world, [&] { return build.TotalBuilds() > buildsBefore; });
        ASSERT_TRUE(changed);
        EXPECT_NEAR(*changed, c.realSeconds, FRAME_SLACK);
        EXPECT_EQ(world.Engine().ActiveSceneIndex(), c.restart ? 0 : 1);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(LevelTransitionWait, TheWaitDiesWithTheTransitionWhenItsObjectIsSwitchedOff) {
    TestWorld world;
    LevelScreensBuild build(world, 2);
    build.Launch(0);
    const screens_tests::LevelParts level = build.Level();
    level.game->LoadNextLevel();
    world.StepSeconds(0.5f);
    level.transition->GetSceneObject().SetActive(false);
    world.StepSeconds(2.0f);
    EXPECT_EQ(build.TotalBuilds(), 1);
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 0);
}

}  // namespace
