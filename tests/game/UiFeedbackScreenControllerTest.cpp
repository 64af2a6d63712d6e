// The feedback screen: its message typed out letter by letter (tags whole, characters whole), the
// buttons faded in after it; a touch skips to the whole message and the buttons follow shortly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/InputSystem.h"
#include "UiFeedbackScreenController.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"
#include "support/AuthoredFields.h"
#include "support/SecondsUntil.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using testing_support::SetAuthored;
using testing_support::TestWorld;

constexpr float FRAME = TestWorld::FRAME_TIME;
// Changes are seen only at the end of a frame, so a measured time can lag the exact one; two
// frames of tolerance absorb this and the rounding of the summed frame times.
constexpr float FRAME_SLACK = 2.0f * FRAME;

// What the label showed, from the moment it showed it (seconds after the screen was activated).
struct Shown {
    float at;
    std::string text;
};

// Builds the screen inactive and leaves it so until Activate(), which gives every time a clear
// zero. The members are initialised in declaration order: the world must come before the UI scene
// and the input system that are made from it, and all three exist before the constructor body
// fills in the pointers.
class FeedbackScreen {
public:
    explicit FeedbackScreen(const std::string& message) {
        screen = &ui.AddElement("Feedback", {{0, 0}, {1000, 2000}});
        screen->SetActive(false);
        label = &ui.Add<engine::RichTextLabel>("Message", {{100, 1000}, {800, 400}}, &screen->GetTransform());
        label->SetText(message);
        buttons = &ui.Add<engine::CanvasGroup>("Buttons", {{100, 200}, {800, 200}}, &screen->GetTransform());
        controller = &screen->AddComponent<UiFeedbackScreenController>();
        SetAuthored(*controller, "displayedText", static_cast<engine::Object*>(label));
        SetAuthored(*controller, "buttonsParentCanvas", static_cast<engine::Object*>(buttons));
    }
    void Activate() { screen->SetActive(true); }
    bool ButtonsShown() const { return buttons->GetSceneObject().ActiveSelf(); }
    // Press and release are both queued before the next step, so one StepFrame() after this call
    // is enough for the screen to react.
    void Touch() {
        world.Pointers().PointerDown(0, {500, 1500});
        world.Pointers().PointerUp(0, {500, 1500});
    }
    // Steps until the buttons show (at most `limit` seconds), keeping every text the label shows.
    std::vector<Shown> TypeOut(float& buttonsAt, float limit = 5.0f) {
        // The text before the first step is entry 0, so the result has one entry more than there
        // were changes, and back() is valid from the start.
        std::vector<Shown> shown{{0.0f, label->Text()}};
        float t = 0.0f;
        // Stays at -1 when the limit runs out first, which no expected time can match.
        buttonsAt = -1.0f;
        while (t < limit && !ButtonsShown()) {
            world.StepFrame();
            t += FRAME;
            if (label->Text() != shown.back().text) shown.push_back({t, label->Text()});
        }
        if (ButtonsShown()) buttonsAt = t;
        return shown;
    }

    TestWorld world;
    testing_support::UiTestScene ui{world};
    Support::InputSystem& input = world.Add<Support::InputSystem>("Input Surface");
    engine::SceneObject* screen = nullptr;
    engine::RichTextLabel* label = nullptr;
    engine::CanvasGroup* buttons = nullptr;
    UiFeedbackScreenController* controller = nullptr;
};

struct TypingCase {
    const char* name;
    std::string message;
    std::vector<Shown> steps;  // after the empty label
    float buttonsAt;
};

// Expected times follow from counting periods. In "a<b>c</b>" the letter a comes at 1.1 s, the
// whole <b> at 1.15, c at 1.2 and </b> at 1.25: the characters inside a tag cost nothing, its
// closing mark one period. The buttons come one period after the last, at 1.3 s. An empty message
// has no periods, so its buttons come at 1.1 s.
TEST(FeedbackScreen, TypesLettersOnePeriodApartWithTagsAndCharactersWhole) {
    // With the defaults: the first letter 1.1 s after activation, one every 0.05 s.
    const TypingCase cases[] = {
        {"a tag reaches the label whole and costs one period for its closing mark",
         "a<b>c</b>",
         {{1.1f, "a"}, {1.15f, "a<b>"}, {1.2f, "a<b>c"}, {1.25f, "a<b>c</b>"}},
         1.3f},
        {"a character of two units takes two periods; its first shows nothing new",
         "a\xF0\x9F\x98\x80"
         "b",
         {{1.1f, "a"},
          {1.2f, "a\xF0\x9F\x98\x80"},
          {1.25f,
           "a\xF0\x9F\x98\x80"
           "b"}},
         1.3f},
        {"characters of one unit, however many bytes", "\xC3\xA9\xE2\x82\xAC", {{1.1f, "\xC3\xA9"}, {1.15f, "\xC3\xA9\xE2\x82\xAC"}}, 1.2f},
        {"a closing mark outside a tag is a letter", "a>b", {{1.1f, "a"}, {1.15f, "a>"}, {1.2f, "a>b"}}, 1.25f},
        {"an unclosed tag holds back the rest", "ab<c d", {{1.1f, "a"}, {1.15f, "ab"}}, 1.2f},
        {"an empty message", "", {}, 1.1f},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackScreen scene(c.message);
        scene.world.StepFrame();
        scene.Activate();
        // Checked before any step: activation itself must clear the text and hide the buttons, not
        // the first frame after it.
        EXPECT_EQ(scene.label->Text(), "");
        EXPECT_FALSE(scene.ButtonsShown());
        float buttonsAt = 0.0f;
        const std::vector<Shown> shown = scene.TypeOut(buttonsAt);
        // Fatal on purpose, because the loop below indexes shown by the number of expected steps.
        ASSERT_EQ(shown.size(), c.steps.size() + 1) << "one change per step, no partial tag or character";
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(shown[i + 1].text, c.steps[i].text);
            EXPECT_NEAR(shown[i + 1].at, c.steps[i].at, FRAME_SLACK) << c.steps[i].text;
        }
        EXPECT_NEAR(buttonsAt, c.buttonsAt, FRAME_SLACK);
        // The buttons' object becomes active while still fully transparent; the fade is timed from
        // this frame.
        EXPECT_FLOAT_EQ(scene.buttons->Alpha(), 0.0f);
        const auto visible = testing_support::SecondsUntil(scene.world, [&] { return scene.buttons->Alpha() >= 1.0f; });
        ASSERT_TRUE(visible);
        EXPECT_NEAR(*visible, 1.0f, FRAME_SLACK) << "the buttons fade in over 1 s";
    }
}

TEST(FeedbackScreen, ATouchShowsTheWholeMessageAtOnceAndTheButtonsHalfASecondLater) {
    const std::string message = "Thanks <b>for</b> playing";
    // The first letter is due at 1.1 s, so 0.5 s falls in the initial delay and 1.3 s around the
    // fifth letter of "Thanks".
    for (const float touchAt : {0.5f, 1.3f}) {
        SCOPED_TRACE(touchAt < 1.1f ? "during the delay" : "while typing");
        FeedbackScreen scene(message);
        scene.world.StepFrame();
        scene.Activate();
        scene.world.StepSeconds(touchAt);
        ASSERT_NE(scene.label->Text(), message);
        scene.Touch();
        scene.world.StepFrame();
        EXPECT_EQ(scene.label->Text(), message);
        EXPECT_FALSE(scene.ButtonsShown());
        const auto shown = testing_support::SecondsUntil(scene.world, [&] { return scene.ButtonsShown(); });
        ASSERT_TRUE(shown);
        // One frame was already stepped between the touch and the start of this count, so it is
        // added back before comparing with half a second.
        EXPECT_NEAR(*shown + FRAME, 0.5f, FRAME_SLACK);
        // Left alone, this message takes 20 periods and ends at 1.1 + 19 * 0.05 = 2.05 s, so three
        // more seconds would reveal any typing still running and overwriting the label.
        scene.world.StepSeconds(3.0f);
        EXPECT_EQ(scene.label->Text(), message) << "the typing does not go on after a skip";
    }
}

TEST(FeedbackScreen, ATouchAfterTheButtonsAreShownFadesThemInAgainHalfASecondLater) {
    FeedbackScreen scene("Hi");
    scene.world.StepFrame();
    scene.Activate();
    // "Hi" is typed by 1.15 s, its buttons appear at 1.2 s and are opaque at 2.2 s, so the touch
    // comes after everything has finished.
    scene.world.StepSeconds(3.0f);
    ASSERT_FLOAT_EQ(scene.buttons->Alpha(), 1.0f);
    scene.Touch();
    scene.world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(scene.buttons->Alpha(), 1.0f) << "nothing is hidden";
    // Now 0.55 s after the touch: the half second has passed and the new one-second fade is about
    // 0.05 s old, so alpha should be near 0.05.
    scene.world.StepSeconds(0.15f);
    EXPECT_TRUE(scene.ButtonsShown());
    EXPECT_LT(scene.buttons->Alpha(), 0.2f) << "the fade started again from 0";
}

TEST(FeedbackScreen, EachActivationStartsOverAndATouchWhileInactiveOnlySetsTheText) {
    FeedbackScreen scene("Hello");
    scene.world.StepFrame();
    scene.Activate();
    scene.world.StepSeconds(3.0f);
    ASSERT_TRUE(scene.ButtonsShown());

    scene.screen->SetActive(false);
    // Emptied just before the touch, so that the count below holds only warnings raised from here
    // on.
    engine::Log::Clear();
    scene.Touch();
    scene.world.StepFrame();
    EXPECT_EQ(scene.label->Text(), "Hello");
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 0u) << "no routine is asked of an inactive screen";

    scene.Activate();
    EXPECT_EQ(scene.label->Text(), "");
    EXPECT_FALSE(scene.ButtonsShown());
    float buttonsAt = 0.0f;
    const std::vector<Shown> shown = scene.TypeOut(buttonsAt);
    // The empty label plus five letters; a routine left over from the first activation would
    // disturb this count or the time below.
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_NEAR(buttonsAt, 1.1f + 5 * 0.05f, FRAME_SLACK);
}

}  // namespace
