// What the window turns into engine input: pointer events from SDL's mouse and touch events, the
// recording a headless run replays, and the controller's rumble for each haptic.
#include <gtest/gtest.h>

#include "engine/host/PointerScript.h"
#include "engine/host/sdl/InputRecorder.h"
#include "engine/host/sdl/PointerTranslator.h"
#include "engine/platform/TextBuffer.h"
#include "engine/platform/sdl/ControllerHaptics.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using engine::sdl::PointerTranslator;
using Kind = PointerEvent::Kind;

// SDL_Event is a union, so motion and button events must each fill their own member. A which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the mouse's
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

bool Same(const PointerEvent& a, const PointerEvent& b) {
    return a.kind == b.kind && a.pointerId == b.pointerId && a.position == b.position;
}

// One translator takes the whole list, because the pressed button and the pointer given to each
// finger must carry over from one event to the next. An ignored event adds nothing to the result,
// which can therefore be shorter than the input.
std::vector<PointerEvent> Translate(const std::vector<SDL_Event>& events) {
    PointerTranslator translator;
    translator.SetWindowSize(800, 600);
    std::vector<PointerEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, out);
    return out;
}

TEST(PointerTranslatorTest, TheLeftButtonDragsPointerZeroWithYUpAndHoverAndOtherButtonsAreIgnored) {
    const auto out = Translate({Mouse(SDL_MOUSEMOTION, 5, 5),  // hover: no pointer
                                Mouse(SDL_MOUSEBUTTONDOWN, 10, 100, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONDOWN, 10, 100),
                                Mouse(SDL_MOUSEMOTION, 20, 90), Mouse(SDL_MOUSEBUTTONUP, 30, 80), Mouse(SDL_MOUSEBUTTONUP, 30, 80)});
    const std::vector<PointerEvent> expected = {
        {Kind::Down, 0, Vec2(10, 500)}, {Kind::Move, 0, Vec2(20, 510)}, {Kind::Up, 0, Vec2(30, 520)}};
    ASSERT_EQ(out.size(), expected.size()) << "a second release without a press is dropped";
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], expected[i])) << i;
}

TEST(PointerTranslatorTest, EachFingerHasItsOwnPointerAndTheMouseCopiesOfTouchesAreDropped) {
    const auto out = Translate({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID),
                                Finger(SDL_FINGERDOWN, 12, 0.25f, 0.0f), Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f),
                                Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f),  // takes the freed pointer 1
                                Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f)});                                      // never pressed here
    const std::vector<PointerEvent> expected = {{Kind::Down, 1, Vec2(400, 300)},
                                                {Kind::Down, 2, Vec2(200, 600)},
                                                {Kind::Move, 1, Vec2(400, 450)},
                                                {Kind::Up, 1, Vec2(400, 450)},
                                                {Kind::Down, 1, Vec2(800, 0)}};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], expected[i])) << i;
}

// SDL reports a touch the system took away as a finger lifted; where the host tells them apart,
// that finger's release is a cancel. The host is asked once for each release, never for a press,
// a move or the mouse.
TEST(PointerTranslatorTest, AReleaseOfATouchTheHostSaysWasTakenAwayIsACancel) {
    PointerTranslator translator;
    translator.SetWindowSize(800, 600);
    std::vector<SDL_FingerID> asked;
    translator.SetCancelledTouchCheck([&asked](SDL_FingerID finger) {
        asked.push_back(finger);
        return finger == 12;
    });
    std::vector<PointerEvent> out;
    for (const SDL_Event& e :
         {Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f),
          Finger(SDL_FINGERUP, 12, 0.5f, 0.25f), Finger(SDL_FINGERUP, 77, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
          Mouse(SDL_MOUSEBUTTONUP, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f)}) {
        translator.Translate(e, out);
    }
    const std::vector<PointerEvent> expected = {{Kind::Down, 1, Vec2(400, 300)}, {Kind::Down, 2, Vec2(200, 300)},
                                                {Kind::Move, 1, Vec2(400, 450)}, {Kind::Cancel, 1, Vec2(400, 450)},
                                                {Kind::Up, 2, Vec2(200, 300)},   {Kind::Down, 0, Vec2(10, 590)},
                                                {Kind::Up, 0, Vec2(10, 590)},    {Kind::Down, 1, Vec2(0, 600)}};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(Same(out[i], expected[i])) << i;
    EXPECT_EQ(asked, (std::vector<SDL_FingerID>{12, 77})) << "the cancelled finger's pointer is free again";
}

// A page's screen has insets and a drag unit of its own; both come back from the recording
// exactly, and a cancel is recorded as one. A window's screen line keeps its plain form.
TEST(InputRecorderTest, AScreenWithInsetsAndADragUnitAndACancelReadBackExactly) {
    engine::TextBuffer text;
    engine::sdl::InputRecorder recorder(text);
    recorder.RecordScreen(1, 1280, 720);
    recorder.Record(1, 0.02f, {});
    recorder.RecordScreen(2, 390, 844, {0, 0, 47.5f, 34}, 0.6f);
    recorder.Record(2, 0.02f, {{Kind::Down, 1, Vec2(10, 10)}, {Kind::Cancel, 1, Vec2(20, 10)}});
    recorder.RecordScreen(3, 390, 844, {0, 0, 47.5f, 34}, 0.6f);  // unchanged: no line
    recorder.RecordScreen(4, 390, 844, {0, 0, 47.5f, 34}, 1.0f);  // the drag unit alone changed
    recorder.Record(4, 0.02f, {});
    EXPECT_NE(text.Text().find("\n1 screen 1280 720\n"), std::string::npos) << text.Text();
    EXPECT_NE(text.Text().find("\n2 cancel 1 20 10\n"), std::string::npos) << text.Text();

    const engine::InputScript script = engine::PointerScript::ParseInput(text.Text(), "recording");
    ASSERT_EQ(script.screenSizes.size(), 3u);
    EXPECT_EQ(script.screenSizes[0].insets, engine::ScreenInsets{});
    EXPECT_EQ(script.screenSizes[0].dragUnitsPerPixel, 1.0f);
    EXPECT_EQ(script.screenSizes[1].width, 390);
    EXPECT_EQ(script.screenSizes[1].insets, (engine::ScreenInsets{0, 0, 47.5f, 34}));
    EXPECT_EQ(script.screenSizes[1].dragUnitsPerPixel, 0.6f) << "bit for bit";
    EXPECT_EQ(script.screenSizes[2].frame, 4);
    EXPECT_EQ(script.screenSizes[2].dragUnitsPerPixel, 1.0f);
    EXPECT_EQ(script.screenSizes[2].insets, (engine::ScreenInsets{0, 0, 47.5f, 34}));
    ASSERT_EQ(script.pointers.size(), 2u);
    EXPECT_TRUE(Same(script.pointers[1].event, {Kind::Cancel, 1, Vec2(20, 10)}));
}

TEST(InputRecorderTest, ARecordingParsesBackToTheSameEventsKeysScreenSizesAndExactFrameTimes) {
    engine::TextBuffer text;
    engine::sdl::InputRecorder recorder(text);
    const float oddTime = 0.0166667f + 1e-7f;
    recorder.RecordScreen(1, 1280, 720);
    recorder.Record(1, oddTime, {});
    recorder.RecordScreen(2, 1280, 720);  // unchanged: no line
    recorder.Record(2, 0.02f, {{Kind::Down, 0, Vec2(1.1f, 2.2f)}, {Kind::Move, 3, Vec2(-0.000123f, 1e6f)}});
    recorder.RecordScreen(3, 800, 600);
    recorder.Record(3, 0.3f, {{Kind::Up, 3, Vec2(5, 6)}}, {{0, engine::KeyCode::LeftShift, true}, {0, engine::KeyCode::Space, false}});

    const engine::InputScript script = engine::PointerScript::ParseInput(text.Text(), "recording");
    const auto& events = script.pointers;
    const auto& times = script.frameTimes;
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0].frame, 1);
    EXPECT_EQ(times[0].seconds, oddTime) << "bit for bit, or the replay drifts";
    EXPECT_EQ(times[2].seconds, 0.3f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].frame, 2);
    EXPECT_TRUE(Same(events[1].event, {Kind::Move, 3, Vec2(-0.000123f, 1e6f)}));
    EXPECT_EQ(events[0].event.position.x, 1.1f);
    EXPECT_EQ(events[2].frame, 3);
    ASSERT_EQ(script.screenSizes.size(), 2u);
    EXPECT_EQ(script.screenSizes[0].frame, 1);
    EXPECT_EQ(script.screenSizes[0].width, 1280);
    EXPECT_EQ(script.screenSizes[1].frame, 3);
    EXPECT_EQ(script.screenSizes[1].height, 600);
    // Keys take the frame they were recorded with, in their order.
    ASSERT_EQ(script.keys.size(), 2u);
    EXPECT_EQ(script.keys[0].frame, 3);
    EXPECT_EQ(script.keys[0].key, engine::KeyCode::LeftShift);
    EXPECT_TRUE(script.keys[0].down);
    EXPECT_EQ(script.keys[1].key, engine::KeyCode::Space);
    EXPECT_FALSE(script.keys[1].down);
}

// A destination that takes `writes` writes and refuses every one after (a disk that fills up).
class FillingOutput : public engine::ITextOutput {
public:
    explicit FillingOutput(int writes) : _left(writes) {}
    bool Write(std::string_view text) override {
        if (_left-- <= 0) return false;
        this->text += text;
        return true;
    }
    std::string text;

private:
    int _left;
};

// Once a write fails the recording stops there: it ends with whole frames, never with a gap
// in its middle that a replay would run through with the wrong input.
TEST(InputRecorderTest, AFailedWriteEndsTheRecordingWithoutAGap) {
    FillingOutput out(3);  // the heading and two frames
    engine::sdl::InputRecorder recorder(out);
    recorder.Record(1, 0.02f, {{Kind::Down, 0, Vec2(1, 1)}});
    EXPECT_FALSE(recorder.Failed());
    recorder.Record(2, 0.02f, {});
    recorder.Record(3, 0.02f, {{Kind::Up, 0, Vec2(1, 1)}});
    EXPECT_TRUE(recorder.Failed());
    const engine::InputScript kept = engine::PointerScript::ParseInput(out.text, "recording");
    EXPECT_EQ(kept.LastFrame(), 2);
    EXPECT_EQ(kept.pointers.size(), 1u);
    out = FillingOutput(100);  // room again: nothing more is written all the same
    recorder.Record(4, 0.02f, {});
    EXPECT_TRUE(recorder.Failed());
    EXPECT_EQ(out.text, "");
}

TEST(ControllerHapticsTest, TransientsSplitBetweenTheMotorsAndUnknownKindsPlayNothing) {
    using engine::sdl::ControllerHaptics;
    struct Case {
        float intensity, sharpness, low, high;
    };
    // The low motor gets intensity * (1 - sharpness) and the high one intensity * sharpness, with
    // both inputs held to 0 to 1 first: 0.5 and 0.5 give 0.25 each, and 2 and -1 count as 1 and 0.
    // NaN must come out as silence and not reach the motors.
    const Case cases[] = {{1, 0, 1, 0}, {1, 1, 0, 1}, {0.5f, 0.5f, 0.25f, 0.25f}, {2, -1, 1, 0}, {NAN, 0.5f, 0, 0}};
    for (const Case& c : cases) {
        const auto rumble = ControllerHaptics::TransientRumble(c.intensity, c.sharpness);
        EXPECT_FLOAT_EQ(rumble.low, c.low) << c.intensity << " " << c.sharpness;
        EXPECT_FLOAT_EQ(rumble.high, c.high) << c.intensity << " " << c.sharpness;
        // Holds for the NaN case too: its strengths are zero, but it still has a length.
        EXPECT_GT(rumble.milliseconds, 0u);
    }
    // The kinds run from 0 to 8. The two checks after the loop take the nearest numbers outside,
    // where a length of zero means that nothing is played.
    for (int kind = 0; kind <= 8; ++kind) EXPECT_GT(ControllerHaptics::KindRumble(kind).milliseconds, 0u) << kind;
    EXPECT_EQ(ControllerHaptics::KindRumble(9).milliseconds, 0u);
    EXPECT_EQ(ControllerHaptics::KindRumble(-1).milliseconds, 0u);
}

}  // namespace
