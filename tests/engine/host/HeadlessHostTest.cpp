#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/host/PointerScript.h"
#include "engine/host/ScriptFeed.h"
#include "engine/input/DragUnits.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

using engine::HeadlessHost;
using engine::PointerEvent;
using engine::PointerScript;

namespace {

TEST(PointerScriptTest, LinesAreParsedInFrameOrder) {
    const auto events = PointerScript::Parse("# a comment\n5 up 0 3 4\n\n2 down 0 1.5 2  # press\r\n2 move 1 -7 8e1", "test.script");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[0].event.kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].event.position, engine::Vec2(1.5f, 2));
    EXPECT_EQ(events[1].event.kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events[1].event.pointerId, 1);
    EXPECT_EQ(events[1].event.position, engine::Vec2(-7, 80));
    EXPECT_EQ(events[2].frame, 5);
    EXPECT_EQ(events[2].event.kind, PointerEvent::Kind::Up);
}

TEST(PointerScriptTest, MalformedLinesAreRefusedWithTheirLineAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"1 tap 0 1 1", "unknown pointer event \"tap\""},
        {"0 down 0 1 1", "frame"},
        {"x down 0 1 1", "frame"},
        // Taken as frame 10 by a reader that stops at the first character it can't use.
        {"10.5 down 0 1 1", "\"10.5\""},
        {"10abc down 0 1 1", "\"10abc\""},
        {"99999999999999999999 down 0 1 1", "frame"},
        {"1 down -1 1 1", "pointer"},
        {"1 down 1.5 1 1", "pointer"},
        {"1 down 0 1", "expected"},
        {"1 down 0 1 1 extra", "expected"},
        {"1 down 0 1x 1", "position"},
        {"1 down 0 inf 1", "position"},
        {"1 down 0 nan 1", "position"},
        {"1 down 0 0x10 1", "position"},
        {"1 down 0 1e39 1", "position"},  // beyond a float
        {"1 key down", "expected"},
        {"1 key press space", "\"press\""},
        {"1 key down spacebar", "unknown key \"spacebar\""},
        {"0 key down space", "frame"},
        {"1 click", "expected \"<frame> click <object path>\""},
        {"x click Canvas", "frame"},
        {"1 screen 640", "expected \"<frame> screen <width> <height>\""},
        {"1 screen 0 480", "from 1 to 65536, not \"0 480\""},
        {"1 screen 640 48.5", "not \"640 48.5\""},
        {"1 screen 640 99999", "not \"640 99999\""},
        // A recorded page's screen: insets, then a drag unit, each optional, in that order.
        {"1 screen 640 480 insets 0 0 10", "expected \"<frame> screen <width> <height>\", then optionally"},
        {"1 screen 640 480 insets 0 0 -1 0", "an inset must be a number from 0 to 65536, not \"-1\""},
        {"1 screen 640 480 insets 0 0 nan 0", "not \"nan\""},
        {"1 screen 640 480 drag 0", "above 0"},
        {"1 screen 640 480 drag -0.6", "above 0"},
        {"1 screen 640 480 drag", "optionally"},
        {"1 screen 640 480 drag 1 insets 0 0 0 0", "optionally"},
        {"1 screen 640 480 wide", "optionally"},
        {"1 cancel 0 1", "expected \"<frame> down|move|up|cancel <pointer> <x> <y>\""},
        // Recorded frame times.
        {"1 time", "<seconds>"},
        {"1 time 0", "above 0"},
        {"1 time -0.1", "above 0"},
        {"1 time nan", "above 0"},
        {"1 time 1e9", "above 0"},
        {"1 time 0.1 0.2", "<seconds>"},
        {"0 time 0.1", "frame"},
        // A reload takes nothing more.
        {"1 reload now", "expected \"<frame> reload\""},
        {"0 reload", "frame"},
    };
    for (const Case& c : cases) {
        try {
            PointerScript::Parse(std::string("3 down 0 1 1\n") + c.line + "\n", "bad.script");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const engine::ScriptError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("bad.script:2: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.line << " -> " << message;
        }
    }
}

TEST(HeadlessHostTest, RecordedFrameTimesReplaceTheFixedOneForTheirFramesOnly) {
    testing_support::TestWorld world;
    const engine::InputScript script = PointerScript::ParseInput("1 time 0.25\n2 down 0 1 1\n3 time 0.125\n", "recorded");
    const auto& events = script.pointers;
    const auto& times = script.frameTimes;
    EXPECT_EQ(events.size(), 1u) << "time lines are not pointer events";
    ASSERT_EQ(times.size(), 2u);
    HeadlessHost host(world.Engine());
    host.SetScript(script);
    EXPECT_FLOAT_EQ(host.FrameTime(1), 0.25f);
    EXPECT_FLOAT_EQ(host.FrameTime(2), HeadlessHost::DEFAULT_FRAME_TIME);
    host.Run(3);
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::UnscaledTimeSinceStart()), 0.25f + HeadlessHost::DEFAULT_FRAME_TIME + 0.125f);
    // Without a list to fill, the times are checked and left out.
    EXPECT_EQ(PointerScript::Parse("1 time 0.25\n", "plain").size(), 0u);
}

// Frame times are found by frame whatever the order of their lines; of two lines for one frame
// the later one counts, and a frame no line names has none.
TEST(ScriptFeedTest, FrameTimesAreFoundByFrameWhateverTheOrderOfTheirLines) {
    const engine::ScriptFeed feed(PointerScript::ParseInput("9 time 0.5\n2 time 0.25\n5 time 0.125\n2 time 0.75\n", "times"));
    EXPECT_EQ(feed.FrameTime(2), 0.75f);
    EXPECT_EQ(feed.FrameTime(5), 0.125f);
    EXPECT_EQ(feed.FrameTime(9), 0.5f);
    for (const std::int64_t none : {1, 3, 6, 10}) EXPECT_FALSE(feed.FrameTime(none).has_value()) << none;
}

// A replay runs to the frame of its last line, whatever kind of line that is.
TEST(PointerScriptTest, TheLastFrameIsTheLatestLineOfAnyKind) {
    struct Case {
        const char* script;
        std::int64_t last;
    };
    const Case cases[] = {
        {"", 0},
        {"# only a comment\n", 0},
        {"5 down 0 1 1\n3 key down space\n", 5},
        {"2 down 0 1 1\n9 key up space\n", 9},
        {"2 down 0 1 1\n30 time 0.1\n4 time 0.1\n", 30},
        {"1 screen 10 10\n12 click Canvas\n# 99 down 0 1 1\n", 12},
        {"7 screen 10 10\n", 7},
        {"2 down 0 1 1\n40 reload\n", 40},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerScript::ParseInput(c.script, "s").LastFrame(), c.last) << c.script;
}

TEST(PointerScriptTest, ClickLinesKeepTheirPathAndLine) {
    const engine::InputScript script =
        PointerScript::ParseInput("9 click Canvas/Pause  Button # the menu\n\n4 click Canvas\n", "clicks.script");
    ASSERT_EQ(script.clicks.size(), 2u);
    EXPECT_EQ(script.clicks[0].frame, 4);
    EXPECT_EQ(script.clicks[0].path, "Canvas");
    EXPECT_EQ(script.clicks[0].where, "clicks.script:3");
    EXPECT_EQ(script.clicks[1].path, "Canvas/Pause Button") << "words of a name are joined by one space";
    EXPECT_EQ(script.clicks[1].where, "clicks.script:1");
    EXPECT_TRUE(script.pointers.empty());
}

// Records the frame in which each press arrives.
class PressRecorder : public engine::Component, public engine::IPointerDownHandler {
public:
    std::vector<std::int64_t> frames;
    std::vector<int> pointers;
    void OnPointerDown(const engine::PointerEventData& e) override {
        frames.push_back(engine::Time::FrameCount());
        pointers.push_back(e.pointerId);
    }
};

TEST(HeadlessHostTest, ScriptedEventsArriveInTheFrameTheyName) {
    testing_support::TestWorld world;
    auto& recorder = world.Add<PressRecorder>("Surface");
    HeadlessHost host(world.Engine());
    host.SetScript(PointerScript::Parse("3 down 0 1 1\n3 down 1 2 2\n5 down 2 3 3\n9 down 3 4 4\n", "s"));
    EXPECT_EQ(host.Run(6), 6);
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{3, 3, 5}));
    EXPECT_EQ(recorder.pointers, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(static_cast<float>(engine::Time::TimeSinceStart()), 6 * HeadlessHost::DEFAULT_FRAME_TIME);
    // A later run goes on from where the last one stopped.
    host.Run(4);
    EXPECT_EQ(recorder.frames.back(), 9);
}

// Polls the keyboard every frame, as the screen shake polls its Space key.
class KeyRecorder : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void OnFrame() override {
        const auto& keys = engine::KeyboardMouseInput::Of(GetEngine());
        const std::string frame = std::to_string(engine::Time::FrameCount());
        if (keys.GetKeyDown(engine::KeyCode::Space)) seen.push_back(frame + " space down");
        if (keys.GetKeyUp(engine::KeyCode::Space)) seen.push_back(frame + " space up");
        if (keys.GetKey(engine::KeyCode::LeftShift)) seen.push_back(frame + " shift held");
    }
};

TEST(HeadlessHostTest, ScriptedKeysReachTheKeyboardInTheFrameTheyName) {
    testing_support::TestWorld world;
    auto& recorder = world.Add<KeyRecorder>("Keys");
    HeadlessHost host(world.Engine());
    const engine::InputScript script = PointerScript::ParseInput(
        "4 key up space\n2 key down space\n3 key down left shift\n4 key up left shift\n2 down 0 5 5\n", "keys.script");
    EXPECT_EQ(script.pointers.size(), 1u) << "pointer and key lines mix in one script";
    host.SetScript(script);
    host.Run(5);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"2 space down", "3 shift held", "4 space up"}));
}

// A 20-pixel square in the canvas's top right corner that records its presses.
PressRecorder& AddTopRightCorner(testing_support::UiTestScene& ui) {
    engine::SceneObject& corner = ui.AddElement("Corner", {{0, 0}, {20, 20}});
    auto& cornerRect = *corner.GetComponent<engine::RectTransform>();
    cornerRect.SetAnchorMin({1, 1});
    cornerRect.SetAnchorMax({1, 1});
    cornerRect.SetPivot({1, 1});
    cornerRect.SetAnchoredPosition({0, 0});
    corner.AddComponent<engine::Image>();
    return corner.AddComponent<PressRecorder>();
}

// A click goes the way a finger goes: a press and release at the element's centre, taken by
// whatever is on top there; its element is looked up in its frame, and a path that names nothing
// stops the run after that frame.
TEST(HeadlessHostTest, AClickPressesTheCentreOfItsElementInItsFrame) {
    testing_support::TestWorld world;
    testing_support::UiTestScene ui(world);
    engine::SceneObject& ok = ui.AddElement("Ok", {{100, 200}, {60, 40}});
    ok.AddComponent<engine::Image>();
    auto& okPresses = ok.AddComponent<PressRecorder>();
    int clicks = 0;
    auto& button = ok.AddComponent<engine::Button>();
    const engine::ScopedConnection counting = button.OnClick.Subscribe(&clicks, [&clicks] { ++clicks; });

    // A recorded window's size: the element anchored at the top right follows it before the click.
    auto& cornerPresses = AddTopRightCorner(ui);

    HeadlessHost host(world.Engine());
    host.SetScript(PointerScript::ParseInput(
        "2 screen 640 480\n2 click Canvas/Corner\n3 click Canvas/Ok\n6 click Canvas/Ok\n8 click Canvas/Gone\n9 click Canvas/Ok\n",
        "c.script"));
    host.Run(4);
    EXPECT_EQ(engine::Screen::Width(), 640);
    EXPECT_EQ(cornerPresses.frames, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(okPresses.frames, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(okPresses.pointers, (std::vector<int>{PointerScript::CLICK_POINTER}));
    EXPECT_EQ(clicks, 1) << "released over the button: a click";

    // A panel laid over the button's centre since takes the second click.
    engine::SceneObject& cover = ui.AddElement("Cover", {{120, 210}, {30, 30}});
    cover.AddComponent<engine::Image>();
    auto& coverPresses = cover.AddComponent<PressRecorder>();
    EXPECT_EQ(host.Run(10), 4) << "the run stops after the frame of the click on nothing";
    EXPECT_EQ(coverPresses.frames, (std::vector<std::int64_t>{6}));
    EXPECT_EQ(okPresses.frames.size(), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::Time::FrameCount(), 8);
    EXPECT_EQ(host.ScriptProblem(), "c.script:5: no object \"Canvas/Gone\" in the scene \"" + world.Scene().Name() + "\"");
}

// Records the drags it receives, with their frames.
class DragRecorder : public engine::Component, public engine::IDragHandler {
public:
    std::vector<engine::Vec2> deltas;
    void OnDrag(const engine::PointerEventData& e) override { deltas.push_back(e.delta); }
};

// A recorded page's screen line: its insets lay a safe-area canvas out before the frame's input,
// and its drag unit scales the drags from that frame on; a later plain screen line takes both back.
TEST(HeadlessHostTest, AScreenLinesInsetsAndDragUnitTakeEffectBeforeItsFrame) {
    testing_support::TestWorld world;
    testing_support::UiTestScene ui(world);
    ui.Canvas().SetFitSafeArea(true);
    auto& cornerPresses = AddTopRightCorner(ui);
    auto& drags = world.Add<DragRecorder>("Surface");  // no area: every other press

    HeadlessHost host(world.Engine());
    // Inside the insets the corner is at 610..630 x 430..450.
    host.SetScript(
        PointerScript::ParseInput("2 screen 640 480 insets 0 10 30 0 drag 0.5\n2 down 0 620 440\n2 up 0 620 440\n"
                                  "3 down 1 100 100\n3 move 1 110 100\n"
                                  "4 screen 640 480\n4 move 1 120 100\n",
                                  "page.script"));
    host.Run(3);
    EXPECT_EQ(cornerPresses.frames, (std::vector<std::int64_t>{2})) << "the corner moved in before the press";
    EXPECT_EQ(engine::Screen::SafeAreaInsets(), (engine::ScreenInsets{0, 10, 30, 0}));
    host.Run(1);
    EXPECT_EQ(drags.deltas, (std::vector<engine::Vec2>{{5, 0}, {10, 0}}));
    EXPECT_EQ(engine::Screen::SafeAreaInsets(), engine::ScreenInsets{});
    EXPECT_EQ(engine::DragUnits::PerPixel(), 1.0f);
}

// A host as a window would be: its own frame times, input by frame, and a close after a while.
class FakeWindowHost : public engine::IHost {
public:
    std::vector<std::int64_t> asked;
    int framesBeforeClose = 4;
    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override {
        asked.push_back(frame);
        if (frame == 2) events.push_back({PointerEvent::Kind::Down, 7, {1, 1}});
    }
    float FrameTime(std::int64_t frame) override { return 0.01f * static_cast<float>(frame); }
    bool EndFrame() override { return --framesBeforeClose > 0; }
};

// A host around another, as the bot's is: it adds events of its own after the inner host's.
class AddingHost : public engine::IHost {
public:
    explicit AddingHost(engine::IHost& inner) : _inner(inner) {}
    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override {
        _inner.CollectInput(frame, events);
        events.push_back({PointerEvent::Kind::Move, 64, {static_cast<float>(frame), 0}});
    }
    float FrameTime(std::int64_t frame) override { return _inner.FrameTime(frame); }
    bool EndFrame() override { return _inner.EndFrame(); }

private:
    engine::IHost& _inner;
};

// What the loop feeds a frame is told before the frame runs: every host's events, and its time.
TEST(HostLoopTest, TellsEachFramesWholeInputAndTimeBeforeItRuns) {
    testing_support::TestWorld world;
    FakeWindowHost window;
    AddingHost outer(window);
    engine::HostLoop loop(world.Engine(), outer);
    std::vector<std::string> told;
    loop.SetFedListener([&told](std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events) {
        std::string line =
            std::to_string(frame) + " after " + std::to_string(engine::Time::FrameCount()) + " time " + std::to_string(frameTime) + ":";
        for (const PointerEvent& e : events) line += " " + std::to_string(e.pointerId);
        told.push_back(line);
    });
    loop.Run(3);
    EXPECT_EQ(told,
              (std::vector<std::string>{"1 after 0 time 0.010000: 64", "2 after 1 time 0.020000: 7 64", "3 after 2 time 0.030000: 64"}));
}

TEST(HostLoopTest, RunsUntilTheHostEndsItWithTheHostsTimesAndInput) {
    testing_support::TestWorld world;
    auto& recorder = world.Add<PressRecorder>("Surface");
    FakeWindowHost host;
    EXPECT_EQ(engine::HostLoop(world.Engine(), host).Run(std::nullopt), 4);
    EXPECT_EQ(host.asked, (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(recorder.pointers, (std::vector<int>{7}));
    EXPECT_NEAR(engine::Time::UnscaledTimeSinceStart(), 0.01 + 0.02 + 0.03 + 0.04, 1e-6);

    FakeWindowHost limited;
    limited.framesBeforeClose = 100;
    EXPECT_EQ(engine::HostLoop(world.Engine(), limited).Run(2), 2) << "a frame limit ends the loop too";
}

}  // namespace
