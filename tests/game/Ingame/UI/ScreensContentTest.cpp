// The screens as a level file authors them: every component's fields and references are read
// through the field registry and the screens then behave as their authored values say.
#include <gtest/gtest.h>

#include <string>

#include "Console.h"
#include "EditorExtensions/HierarchyHighlighter.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Support/GameController.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IImmediateGui.h"
#include "engine/ui/RecordingImmediateGui.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "support/SecondsUntil.h"
#include "support/TestWorld.h"

namespace {

using testing_support::SecondsUntil;
using testing_support::TestWorld;

// Loads one level from JSON text and plays through it, checking that each screen acts on the
// values written there. The text is read into a scene by SceneFileReader, one frame starts the
// components, and the test then raises events through the player's hub, a pointer press and the
// game controller. It measures how long the visible results take and compares that with the
// authored durations, allowing three frames (0.05 s) either way. All steps share one scene and one
// time scale, so their order matters.
constexpr float FRAME_SLACK = 3.0f * TestWorld::FRAME_TIME;

// References are written as object paths from the scene root, and the field decides what is taken
// from there: "Canvas/Win" stands for the CanvasGroup on that object. "Transition" names both an
// asset and an object; the Animator's controller field means the asset, levelTransitionAnimator
// the object. Objects marked inactive wait for other code or the test to switch them on. The
// durations, ranges and sizes are repeated as expected numbers in the test below, so a change here
// needs the same change there.
const char* const LEVEL = R"({
  "assets": [
    { "type": "Engine.UI.AnimatorController", "name": "Transition",
      "states": ["Closed", "Opening", "Open", "Closing"], "stateLengths": [0, 0.5, 0, 0.5],
      "transitionFrom": ["Closed", "Opening", "*"], "transitionTo": ["Opening", "Open", "Closing"],
      "transitionTriggers": ["Open", "", "Close"] }
  ],
  "objects": [
    { "name": "Managers", "components": [
        { "type": "Support.GameController" }, { "type": "Support.SLS.SaveLoadSystem" }, { "type": "Support.LevelManager" },
        { "type": "Ingame.SlowMotionController", "slowMotionDuration": 3 } ] },
    { "name": "Player", "components": [ { "type": "Ingame.PlayerEventController" } ] },
    { "name": "Input Surface", "components": [ { "type": "Support.InputSystem" } ] },
    { "name": "Buttons", "components": [ { "type": "Ingame.ButtonsBehaviour", "fadeAnimationDuration": 0.25 } ] },
    { "name": "Transition", "active": false, "components": [
        { "type": "Engine.UI.Animator", "controller": "Transition" },
        { "type": "Ingame.UI.UiLevelTransition", "levelTransitionAnimator": "Transition" } ] },
    { "name": "After level", "components": [
        { "type": "Ingame.UI.UiAfterLevelMenu", "animationDuration": 1.5,
          "winScreenParentCanvas": "Canvas/Win", "winText": "Canvas/Win/Headline",
          "looseScreenParentCanvas": "Canvas/Lose", "loseText": "Canvas/Lose/Headline",
          "uiLevelTransition": "Transition" } ] },
    { "name": "Tutorials", "components": [
        { "type": "Ingame.UI.TutorialsManager", "tutorials": ["Canvas/Swipe", "Canvas/Kill"] } ] },
    { "name": "Console", "components": [ { "type": "Console", "verticalSpaceTaken": 0.2 } ] },
    { "name": "Marked", "components": [
        { "type": "EditorExtensions.HierarchyHighlighter", "isDisplayed": false, "fontSize": 20, "fontStyle": "Bold",
          "fontColor": "#ff0000", "backgroundColor": [0, 0, 1, 0.5] } ] },
    { "name": "Canvas", "components": [ { "type": "Engine.UI.Canvas" } ], "children": [
      { "name": "Win", "components": [
          { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] }, { "type": "Engine.UI.CanvasGroup" } ],
        "children": [ { "name": "Headline", "scale": [1.5, 1.5, 1.5], "components": [
          { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.RichTextLabel", "text": "You made it" } ] } ] },
      { "name": "Lose", "components": [
          { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] }, { "type": "Engine.UI.CanvasGroup" } ],
        "children": [ { "name": "Headline", "components": [
          { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.RichTextLabel", "text": "Try again" } ] } ] },
      { "name": "Bar", "components": [
          { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [100, 1800], "sizeDelta": [800, 40] },
          { "type": "Engine.UI.Slider" },
          { "type": "Ingame.UI.UiSlowMotionBar", "fillImage": "Canvas/Bar/Fill", "minValueColor": "#ff0000",
            "maxValueColor": "#00ff00" } ],
        "children": [ { "name": "Fill", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] } ] },
      { "name": "Pause", "components": [
          { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [900, 1900], "sizeDelta": [100, 100] },
          { "type": "Engine.UI.Image" },
          { "type": "Engine.UI.Button", "onClickTargets": ["Buttons"], "onClickOperations": ["ButtonsBehaviour.OpenPauseMenu"],
            "onClickObjectArguments": ["Canvas/Menu"] } ] },
      { "name": "Menu", "active": false, "components": [
          { "type": "Engine.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] },
          { "type": "Engine.UI.CanvasGroup", "alpha": 0 },
          { "type": "Ingame.UI.UiPauseMenu", "sensitivitySlider": "Canvas/Menu/Sensitivity" } ],
        "children": [ { "name": "Sensitivity", "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "Engine.UI.Slider", "minValue": 1, "maxValue": 4,
            "onValueChangedTargets": ["Buttons"], "onValueChangedOperations": ["ButtonsBehaviour.ChangeAimSensitivity"],
            "onValueChangedObjectArguments": ["Canvas/Menu/Sensitivity"] } ] } ] },
      { "name": "Swipe", "active": false, "components": [
          { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.CanvasGroup" },
          { "type": "Ingame.UI.SwipeToDashTutorial", "parentCanvasGroup": "Canvas/Swipe", "fingerImage": "Canvas/Swipe/Finger",
            "animationDuration": 0.5, "fingerScaleOffset": 3, "fingerDistanceOffset": 10 } ],
        "children": [ { "name": "Finger", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] } ] },
      { "name": "Kill", "active": false, "components": [
          { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.CanvasGroup" },
          { "type": "Ingame.UI.DashToKillTutorial", "playerImage": "Canvas/Kill/Player", "enemyImage": "Canvas/Kill/Enemy",
            "bloodImage": "Canvas/Kill/Blood", "parentCanvas": "Canvas/Kill", "animationDuration": 0.25,
            "dashAnimationDuration": 0.2, "bloodImageScaleMultiplier": 1.5 } ],
        "children": [
          { "name": "Player", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] },
          { "name": "Enemy", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] },
          { "name": "Blood", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image" } ] } ] },
      { "name": "Feedback", "active": false, "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "UiFeedbackScreenController", "displayedText": "Canvas/Feedback/Message",
            "buttonsParentCanvas": "Canvas/Feedback/Buttons", "spawnDelayTime": 0.2, "letterSpawnPeriod": 0.1,
            "fadeAnimationSpeed": 0.5, "pauseBeforeButtonsWillBeShown": 0.3 } ],
        "children": [
          { "name": "Message", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.RichTextLabel", "text": "Hi" } ] },
          { "name": "Buttons", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.CanvasGroup" } ] } ] }
    ] }
  ]
})";

// Returns a reference, so a wrong path or a component that was not created ends the test with an
// exception naming the path, instead of a null access further on. The two messages tell a missing
// object from a missing component.
template <class T>
T& Find(engine::Scene& scene, const std::string& path) {
    engine::SceneObject* object = scene.Find(path);
    if (object == nullptr) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (component == nullptr) throw std::runtime_error("no component on " + path);
    return *component;
}

TEST(ScreensContent, ALevelFileWiresEveryScreenThroughItsAuthoredFields) {
    TestWorld world;
    // Set before the load, because the layout and the console's height are worked out from it: the
    // pause button covers 900 to 1000 across and 1900 to 2000 up.
    engine::Screen::SetSize(1000, 2000);
    // Drops earlier entries, so that the count below covers only this load and its first frame.
    engine::Log::Clear();
    // The text is read when the scene loads, not here. "level.json" is only the name handed over
    // with it; no such file is opened.
    world.Engine().Scenes().Add(
        "Level", [&world](engine::Scene& scene) { engine::SceneFileReader::ReadText(LEVEL, "level.json", scene, world.Engine()); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    engine::Scene& scene = world.Scene();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0u) << engine::Log::Entries().front().message;

    // The transition was switched on by the after-level menu and opened.
    EXPECT_EQ(Find<engine::Animator>(scene, "Transition").CurrentStateInfo().name, "Opening");
    // The first tutorial panel shows; the bar waits for slow motion.
    EXPECT_TRUE(scene.Find("Canvas/Swipe")->ActiveSelf());
    // Both objects must be inactive, for different reasons: Kill is authored so and waits its
    // turn, while Bar is authored active and has been hidden by the first frame.
    EXPECT_FALSE(scene.Find("Canvas/Kill")->ActiveSelf());
    EXPECT_FALSE(scene.Find("Canvas/Bar")->ActiveSelf());
    // The editor's settings and the console's field.
    const auto& marked = Find<EditorExtensions::HierarchyHighlighter>(scene, "Marked");
    // These four cover different ways of writing a value: a boolean, a number, an enum by its name
    // and a colour as a hex string.
    EXPECT_FALSE(marked.IsDisplayed());
    EXPECT_EQ(marked.FontSize(), 20);
    EXPECT_EQ(marked.FontStyle(), EditorExtensions::FontStyle::Bold);
    EXPECT_EQ(marked.FontColor(), engine::ColorRGBA::Red());
    // A cast to a reference throws if the engine's GUI is not the recording one, so the checks
    // below cannot run against another kind.
    auto& gui = dynamic_cast<engine::RecordingImmediateGui&>(engine::IImmediateGui::Of(world.Engine()));
    auto& console = Find<Console>(scene, "Console");
    EXPECT_TRUE(gui.TextFields().empty()) << "hidden until a developer shows it";
    console.SetShown(true);
    world.StepFrame();
    // Must stop the test on failure, since the next line indexes the first field. Its height is
    // 0.2 of the 2000 pixel screen, which is 400.
    ASSERT_EQ(gui.TextFields().size(), 1u);
    EXPECT_FLOAT_EQ(gui.TextFields()[0].rect.height, 400.0f);
    console.SetShown(false);  // its field would take the press on the pause button below

    // Slow motion shows the bar, with the slider's range from the authored duration.
    auto& hub = Find<Ingame::PlayerEventController>(scene, "Player");
    hub.Aim({1, 0, 0});
    world.StepFrame();
    EXPECT_TRUE(scene.Find("Canvas/Bar")->ActiveSelf());
    // The 3 is authored as slowMotionDuration on Managers, not on the slider, so this shows the
    // value passing from one component to another.
    EXPECT_EQ(Find<engine::Slider>(scene, "Canvas/Bar").MaxValue(), 3.0f);
    // Ends the aim before the pause menu is tried, as the wait below watches the time scale too.
    hub.CancelDash();

    // The pause button opens the menu bound to it; the authored fade lasts 0.25 s.
    world.Pointers().PointerDown(0, {950, 1950});
    // Press and release both land in the middle of the button and are handled in the one frame
    // that follows, after which the menu is already active.
    world.Pointers().PointerUp(0, {950, 1950});
    world.StepFrame();
    EXPECT_TRUE(scene.Find("Canvas/Menu")->ActiveSelf());
    // Timing starts one frame after the click, and the slack absorbs that frame: 0.20 to 0.30 s
    // passes.
    const auto paused = SecondsUntil(world, [] { return engine::Time::TimeScale() < 0.01f; });
    ASSERT_TRUE(paused);
    EXPECT_NEAR(*paused, 0.25f, FRAME_SLACK);
    // The authored maximum of 4 lies below the sensitivity of 5, so the clamped value proves that
    // the range came from the file.
    EXPECT_FLOAT_EQ(Find<engine::Slider>(scene, "Canvas/Menu/Sensitivity").Value(), 4.0f) << "5 shown within 1..4";
    // The menu is left open and the scale is put back by hand, so that the timings that follow run
    // at normal speed.
    engine::Time::SetTimeScale(1.0f);

    // A dash closes the finger panel over its authored 0.5 s and the second panel follows.
    hub.PerformDash({1, 0, 0});
    // Kill becomes active only once Swipe has finished closing, so the wait measures Swipe's
    // animationDuration.
    const auto next = SecondsUntil(world, [&] { return scene.Find("Canvas/Kill")->ActiveSelf(); });
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next, 0.5f, FRAME_SLACK);

    // The feedback screen types its message at its authored pace.
    scene.Find("Canvas/Feedback")->SetActive(true);
    const auto& message = Find<engine::RichTextLabel>(scene, "Canvas/Feedback/Message");
    // The label is authored with the full "Hi", so waiting for "H" first proves that the text was
    // cleared and is being typed; otherwise the wait for "Hi" could be met at once. The first
    // letter comes after spawnDelayTime, the second one letterSpawnPeriod later, 0.3 s in all.
    const auto first = SecondsUntil(world, [&] { return message.Text() == "H"; });
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, 0.2f, FRAME_SLACK);
    const auto second = SecondsUntil(world, [&] { return message.Text() == "Hi"; });
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, 0.1f, FRAME_SLACK);

    // The win screen fades in over 1.5 / 1.5 s.
    Find<Support::GameController>(scene, "Managers").EndLevel(true);
    // No frame is stepped in between: the win screen has to be active as soon as EndLevel returns,
    // and only its alpha takes time.
    EXPECT_TRUE(scene.Find("Canvas/Win")->ActiveSelf());
    const auto shown = SecondsUntil(world, [&] { return Find<engine::CanvasGroup>(scene, "Canvas/Win").Alpha() >= 1.0f; });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 1.0f, FRAME_SLACK);
    // Gives the headline time to settle; it must then have exactly the scale authored for it, 1.5
    // on each axis.
    world.StepSeconds(3.0f);
    EXPECT_EQ(scene.Find("Canvas/Win/Headline")->GetTransform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_FALSE(scene.Find("Canvas/Kill")->ActiveSelf()) << "the level end hid the tutorial";
    // The screen size is static and outlives this world, so it is reset for the tests that run
    // afterwards.
    engine::Screen::Reset();
}

}  // namespace
