// Tutorial panels: shown one at a time from the manager's start, each closed by the first dash
// after it is shown, the next shown when the previous has faded out; hidden at a level end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/DashToKillTutorial.h"
#include "Ingame/UI/SwipeToDashTutorial.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Support/GameController.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/AuthoredFields.h"
#include "support/SecondsUntil.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using Ingame::UI::DashToKillTutorial;
using Ingame::UI::SwipeToDashTutorial;
using Ingame::UI::TutorialsManager;
using testing_support::RefTo;
using testing_support::SecondsUntil;
using testing_support::SetAuthored;
using testing_support::TestWorld;

constexpr float FRAME = TestWorld::FRAME_TIME;
// Waits are seen only at whole frames, and several add up in one measurement, so a time within
// three frames of the expected one counts as right.
constexpr float FRAME_SLACK = 3.0f * FRAME;

struct SwipePanel {
    engine::SceneObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* finger = nullptr;
    SwipeToDashTutorial* tutorial = nullptr;
};

struct DashToKillPanel {
    engine::SceneObject* object = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* player = nullptr;
    engine::Image* enemy = nullptr;
    engine::Image* blood = nullptr;
    DashToKillTutorial* tutorial = nullptr;
};

// A level's tutorial set-up: the game flow, the player's hub, panels authored inactive, and a
// manager listing them, started by Start().
class TutorialScene {
public:
    // `withCanvas` false leaves the panel's canvas group unset (a content fault).
    SwipePanel AddSwipePanel(bool withCanvas = true) {
        SwipePanel panel;
        panel.object = &ui.AddElement("Swipe panel", {{0, 0}, {1000, 2000}});
        // Inactive before any component is added, so the tutorial's references are set before it
        // first becomes active. After that it is the manager that turns the panel on.
        panel.object->SetActive(false);
        panel.group = &panel.object->AddComponent<engine::CanvasGroup>();
        engine::SceneObject& finger = ui.AddElement("Finger", {{450, 950}, {100, 100}}, &panel.object->GetTransform());
        panel.finger = &finger.AddComponent<engine::Image>();
        panel.tutorial = &panel.object->AddComponent<SwipeToDashTutorial>();
        if (withCanvas) SetAuthored(*panel.tutorial, "parentCanvasGroup", RefTo(panel.group));
        SetAuthored(*panel.tutorial, "fingerImage", RefTo(panel.finger));
        return panel;
    }
    DashToKillPanel AddDashToKillPanel(bool withCanvas = true) {
        DashToKillPanel panel;
        panel.object = &ui.AddElement("Dash to kill panel", {{0, 0}, {1000, 2000}});
        panel.object->SetActive(false);
        panel.group = &panel.object->AddComponent<engine::CanvasGroup>();
        engine::Transform& parent = panel.object->GetTransform();
        panel.player = &ui.Add<engine::Image>("Player", {{100, 1000}, {100, 100}}, &parent);
        panel.enemy = &ui.Add<engine::Image>("Enemy", {{700, 1000}, {100, 100}}, &parent);
        panel.blood = &ui.Add<engine::Image>("Blood", {{700, 1000}, {150, 150}}, &parent);
        panel.tutorial = &panel.object->AddComponent<DashToKillTutorial>();
        SetAuthored(*panel.tutorial, "playerImage", RefTo(panel.player));
        SetAuthored(*panel.tutorial, "enemyImage", RefTo(panel.enemy));
        SetAuthored(*panel.tutorial, "bloodImage", RefTo(panel.blood));
        if (withCanvas) SetAuthored(*panel.tutorial, "parentCanvas", RefTo(panel.group));
        return panel;
    }
    // Null entries stand for missing ones.
    void Start(const std::vector<engine::Object*>& tutorials) {
        engine::SceneObject& object = world.CreateObject("Tutorials");
        // The manager has to find its list when it starts, so its object stays off until the list
        // is set. The frame stepped at the end lets it start, so a caller returns to a first panel
        // that is already shown.
        object.SetActive(false);
        manager = &object.AddComponent<TutorialsManager>();
        engine::FieldList list;
        // RefTo is called for null entries too, so a missing tutorial keeps its place in the list
        // and the indices the tests check still count it.
        for (engine::Object* t : tutorials) list.push_back(RefTo(t));
        SetAuthored(*manager, "tutorials", list);
        object.SetActive(true);
        world.StepFrame();
    }
    void Dash() { hub.PerformDash({1, 0, 0}); }

    // ui is built on the world, and game and hub are added to it, so it must be declared first.
    // manager stays null until Start() is called.
    TestWorld world;
    testing_support::UiTestScene ui{world};
    Support::GameController& game = world.Add<Support::GameController>("Game");
    Ingame::PlayerEventController& hub = world.Add<Ingame::PlayerEventController>("Player");
    TutorialsManager* manager = nullptr;
};

// Gives the single-scene tests the scene's members unqualified. Tests that loop over cases build a
// TutorialScene in each pass instead, so that no tween, panel or level end carries over.
class TutorialsTest : public testing::Test, public TutorialScene {};

// Plays the whole chain: show, loop, close, show, close. CurrentTutorialIndex() points at the
// entry after the one shown, so with two panels it reads 1 during the first and 2 from the second
// on.
TEST_F(TutorialsTest, TwoPanelsAreChainedAcrossTwoDashes) {
    SwipePanel swipe = AddSwipePanel();
    DashToKillPanel kill = AddDashToKillPanel();
    Start({swipe.tutorial, kill.tutorial});
    ASSERT_TRUE(swipe.object->ActiveSelf());
    EXPECT_FALSE(kill.object->ActiveSelf());
    EXPECT_FLOAT_EQ(swipe.group->Alpha(), 1.0f);

    // One loop of 5 s: the finger doubles and shrinks back, then slides 30 right, 60 left, 30 right.
    engine::Transform& finger = swipe.finger->GetTransform();
    // Taken before the slides begin, as the loop opens with the growth, so x is the resting place.
    // The slides go to x + 30, then x - 30, then back to x, which is why the place is x again in
    // the next loop.
    const float x = finger.Position().x;
    float largestScale = 0.0f, leftmost = x, rightmost = x;
    world.StepFrame();
    for (float t = 0.0f; t < 5.0f; t += FRAME) {
        largestScale = std::max(largestScale, finger.LocalScale().x);
        leftmost = std::min(leftmost, finger.Position().x);
        rightmost = std::max(rightmost, finger.Position().x);
        world.StepFrame();
    }
    EXPECT_NEAR(largestScale, 2.0f, 1e-3f);
    EXPECT_NEAR(rightmost, x + 30.0f, 1e-2f);
    EXPECT_NEAR(leftmost, x - 30.0f, 1e-2f);
    world.StepSeconds(0.5f);
    EXPECT_GT(finger.LocalScale().x, 1.2f) << "the next loop grows the finger again";
    EXPECT_NEAR(finger.Position().x, x, 1e-2f);

    // The first dash kills the animation and fades the panel out over 1 s.
    Dash();
    // Taken in mid-growth, above 1.2, so an animation still running would change the scale within
    // the next half second and the comparison would notice.
    const engine::Vec3 frozen = finger.LocalScale();
    world.StepSeconds(0.5f);
    EXPECT_EQ(finger.LocalScale(), frozen);
    EXPECT_GT(swipe.group->Alpha(), 0.0f);
    Dash();  // while fading: the second panel is neither shown nor listening yet
    // Half a second of the fade has already passed, so this wait should be about 0.5 s and the sum
    // 1 s. SecondsUntil can come back without a value, hence the assertion before it is
    // dereferenced.
    const auto faded = SecondsUntil(world, [&] { return kill.object->ActiveSelf(); });
    ASSERT_TRUE(faded);
    EXPECT_NEAR(0.5f + *faded, 1.0f, FRAME_SLACK);
    EXPECT_FLOAT_EQ(swipe.group->Alpha(), 0.0f);
    EXPECT_TRUE(swipe.object->ActiveSelf()) << "a finished panel stays active at alpha 0";
    EXPECT_EQ(manager->CurrentTutorialIndex(), 2);

    // Longer than the 1 s fade: had the dash made during the first panel's fade counted for this
    // one, its alpha would have reached 0 by now.
    world.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(kill.group->Alpha(), 1.0f) << "the second panel was not closed by the dash before it was shown";
    Dash();
    const auto closed = SecondsUntil(world, [&] { return kill.group->Alpha() <= 0.0f; });
    ASSERT_TRUE(closed);
    EXPECT_NEAR(*closed, 1.0f, FRAME_SLACK);
    world.StepSeconds(1.0f);
    EXPECT_EQ(manager->CurrentTutorialIndex(), 2) << "nothing follows the last panel";
    EXPECT_TRUE(kill.object->ActiveSelf());
}

TEST_F(TutorialsTest, TheDashToKillLoopPlaysItsEightStepsAndStartsOver) {
    DashToKillPanel kill = AddDashToKillPanel();
    Start({kill.tutorial});
    // Read before the character's dash, so this is the place each loop must bring it back to; the
    // enemy's place is where the dash ends.
    const engine::Vec3 playerStart = kill.player->GetTransform().Position();
    const engine::Vec3 enemyAt = kill.enemy->GetTransform().Position();
    const engine::Vec3 bloodScale = kill.blood->GetTransform().LocalScale();
    world.StepFrame();
    // Made transparent at once; the character's fade in has played its first frame.
    EXPECT_LT(kill.player->Alpha(), 0.05f);
    EXPECT_FLOAT_EQ(kill.enemy->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(kill.blood->Alpha(), 0.0f);

    // Each moment comes the given seconds after the one before it (defaults: steps of 1 s, a dash
    // of 0.1 s); 6.1 s a loop.
    struct Moment {
        const char* what;
        float after;
        // Polled as the world steps. The order of the list matters: the test for "settles" also
        // holds before the splash swells, so it means something only once the swell was seen.
        std::function<bool()> reached;
    };
    // The first seven moments add up to 1 + 1 + 0.1 + 1 + 1 + 1 + 1 = 6.1 s, one loop; the eighth
    // falls 1 s into the second loop, at 7.1 s. The margin of 1e-4 on the scales allows for float
    // rounding.
    const std::vector<Moment> moments{
        {"the character appears", 1.0f, [&] { return kill.player->Alpha() >= 1.0f; }},
        {"the enemy appears", 1.0f, [&] { return kill.enemy->Alpha() >= 1.0f; }},
        {"the character reaches the enemy, which vanishes", 0.1f,
         [&] { return kill.player->GetTransform().Position() == enemyAt && kill.enemy->Alpha() <= 0.0f; }},
        {"the splash appears", 1.0f, [&] { return kill.blood->Alpha() >= 1.0f; }},
        {"the splash swells", 1.0f, [&] { return kill.blood->GetTransform().LocalScale().x >= bloodScale.x * 1.2f - 1e-4f; }},
        {"the splash settles", 1.0f, [&] { return kill.blood->GetTransform().LocalScale().x <= bloodScale.x + 1e-4f; }},
        // The loop starts over in the frame the character's fade ends, so only the splash is seen at 0.
        {"character and splash fade out together", 1.0f, [&] { return kill.blood->Alpha() <= 0.0f && kill.player->Alpha() < 0.05f; }},
        {"the next loop starts from the character's place", 1.0f,
         [&] { return kill.player->Alpha() >= 1.0f && kill.player->GetTransform().Position() == playerStart; }},
    };
    // Both start at the one frame stepped above. They are running totals, so the slack covers the
    // whole run and not each step: at the third moment both should be near FRAME + 2.1 s, and a
    // small delay repeated at each step would add up and fail.
    float expected = FRAME, measured = FRAME;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        const auto seconds = SecondsUntil(world, m.reached);
        ASSERT_TRUE(seconds);
        expected += m.after;
        measured += *seconds;
        EXPECT_NEAR(measured, expected, FRAME_SLACK);
    }
}

TEST(Tutorials, ALevelEndOrRestartHidesTheLoopingPanelAtOnceWithoutAFade) {
    const struct {
        const char* name;
        int ending;  // 0 win, 1 loss, 2 restart
    } cases[] = {{"won", 0}, {"lost", 1}, {"restart", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialScene scene;
        SwipePanel swipe = scene.AddSwipePanel();
        scene.Start({swipe.tutorial});
        scene.world.StepSeconds(0.5f);
        ASSERT_TRUE(swipe.object->ActiveSelf());

        if (c.ending == 2) {
            scene.game.RestartLevel();
        } else {
            scene.game.EndLevel(c.ending == 0);
        }
        // No frame is stepped after the ending, so the panel must be hidden within the call
        // itself.
        EXPECT_FALSE(swipe.object->ActiveSelf());
        EXPECT_FLOAT_EQ(swipe.group->Alpha(), 1.0f) << "no fade";
        EXPECT_EQ(engine::Tweens::ActiveCount(scene.world.Engine()), 0u) << "the loop was killed";
    }
}

TEST_F(TutorialsTest, ALevelEndWhileAPanelFadesOutHidesItAndShowsNoFurtherPanel) {
    SwipePanel swipe = AddSwipePanel();
    SwipePanel second = AddSwipePanel();
    Start({swipe.tutorial, second.tutorial});
    world.StepSeconds(0.5f);
    Dash();
    world.StepSeconds(0.5f);
    ASSERT_GT(swipe.group->Alpha(), 0.0f) << "still fading out";
    // The fade is about half done here and would have shown the second panel some 0.5 s later; the
    // 2 s stepped next are enough to catch a fade that still runs on.
    game.EndLevel(false);
    EXPECT_FALSE(swipe.object->ActiveSelf());
    world.StepSeconds(2.0f);
    EXPECT_FALSE(second.object->ActiveSelf()) << "nothing shows over the end screen";
    EXPECT_EQ(manager->CurrentTutorialIndex(), 1);
}

TEST_F(TutorialsTest, AMissingFirstEntryStopsTheChainBeforeItStarts) {
    SwipePanel swipe = AddSwipePanel();
    Start({nullptr, swipe.tutorial});
    world.StepSeconds(1.0f);
    EXPECT_FALSE(swipe.object->ActiveSelf());
    EXPECT_EQ(manager->CurrentTutorialIndex(), 0);
    // The index hasn't moved past the missing entry, so a further call meets the same null again
    // and doesn't skip to the panel behind it.
    manager->ActivateNext();
    EXPECT_FALSE(swipe.object->ActiveSelf()) << "for good";
}

// A panel whose canvas group is not set has nothing to fade: the dash ends its animation and the
// chain stops there, for either kind of panel.
TEST(Tutorials, APanelWithoutItsCanvasGroupEndsTheChainOnTheDash) {
    for (const bool swipeFirst : {true, false}) {
        SCOPED_TRACE(swipeFirst ? "finger panel" : "dash-to-kill panel");
        TutorialScene scene;
        // The two tutorial types differ, so both branches are cast to their common base for the
        // conditional to compile. Only the chosen branch runs, so just one panel without its
        // canvas group is added.
        engine::Object* first = swipeFirst ? static_cast<engine::Object*>(scene.AddSwipePanel(false).tutorial)
                                           : static_cast<engine::Object*>(scene.AddDashToKillPanel(false).tutorial);
        SwipePanel second = scene.AddSwipePanel();
        scene.Start({first, second.tutorial});
        scene.world.StepSeconds(0.5f);
        ASSERT_TRUE(dynamic_cast<engine::Component*>(first)->GetSceneObject().ActiveSelf());

        scene.Dash();
        scene.world.StepSeconds(3.0f);
        EXPECT_FALSE(second.object->ActiveSelf());
        EXPECT_EQ(scene.manager->CurrentTutorialIndex(), 1);
        EXPECT_EQ(engine::Tweens::ActiveCount(scene.world.Engine()), 0u) << "the loop was killed";
    }
}

}  // namespace
