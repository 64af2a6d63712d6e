#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/IInputCapture.h"
#include "engine/input/KeyboardMouseInput.h"
#include "support/TestWorld.h"

namespace {

using engine::KeyboardMouseInput;
using engine::KeyCode;
using engine::MouseButton;
using engine::Vec2;
using testing_support::TestWorld;

struct Polled {
    bool held, down, up;
    bool operator==(const Polled&) const = default;
};

Polled Key(const KeyboardMouseInput& input, KeyCode key) { return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)}; }
Polled Button(const KeyboardMouseInput& input, MouseButton b) {
    return {input.GetMouseButton(b), input.GetMouseButtonDown(b), input.GetMouseButtonUp(b)};
}

// What is fed before each frame, and what the key and the right button read in that frame.
struct FrameFeed {
    std::vector<std::string> feed;  // "down", "up" (both the key and the button)
    Polled expected;
};

TEST(KeyboardMouseInputTest, KeysAndButtonsGoDownAreHeldAndGoUpFrameByFrame) {
    const std::vector<FrameFeed> frames = {
        {{}, {false, false, false}},
        {{"down"}, {true, true, false}},   // pressed this frame
        {{}, {true, false, false}},        // held
        {{"down"}, {true, false, false}},  // a repeat while held is no new press
        {{"up"}, {false, false, true}},    // released this frame
        {{}, {false, false, false}},
        {{"up"}, {false, false, false}},        // a release of a key that is up changes nothing
        {{"down", "up"}, {false, true, true}},  // both between two frames: both show, not held after
        {{"up", "down"}, {true, true, false}},  // up while up is ignored, then a press
    };
    TestWorld world;
    KeyboardMouseInput& input = KeyboardMouseInput::Of(world.Engine());
    EXPECT_EQ(&KeyboardMouseInput::Of(world.Engine()), &input) << "one per engine";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const std::string& f : frames[i].feed) {
            if (f == "down") {
                input.KeyDown(KeyCode::Space);
                input.MouseButtonDown(MouseButton::Right);
            } else {
                input.KeyUp(KeyCode::Space);
                input.MouseButtonUp(MouseButton::Right);
            }
        }
        world.StepFrame();
        EXPECT_EQ(Key(input, KeyCode::Space), frames[i].expected) << "frame " << i;
        EXPECT_EQ(Button(input, MouseButton::Right), frames[i].expected) << "frame " << i;
        EXPECT_EQ(Key(input, KeyCode::W), (Polled{false, false, false})) << "another key, frame " << i;
        EXPECT_EQ(Button(input, MouseButton::Left), (Polled{false, false, false})) << "another button, frame " << i;
    }
}

TEST(KeyboardMouseInputTest, MouseMovementAndScrollBelongToOneFrame) {
    TestWorld world;
    KeyboardMouseInput& input = KeyboardMouseInput::Of(world.Engine());
    input.SetMouseAxisScale(0.5f);

    input.MouseMoveTo({100, 50});  // the first position: no movement from an unknown place
    world.StepFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(100, 50));
    EXPECT_EQ(input.MouseMovement(), Vec2(0, 0));

    input.MouseMoveTo({110, 40});
    input.MouseMoveBy({2, 2});
    input.Scroll({0, 1});
    input.Scroll({0, 2});
    world.StepFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(112, 42));
    EXPECT_EQ(input.MouseMovement(), Vec2(12, -8));
    EXPECT_EQ(input.MouseAxes(), Vec2(6, -4));
    EXPECT_EQ(input.ScrollDelta(), Vec2(0, 3));

    world.StepFrame();
    EXPECT_EQ(input.MouseMovement(), Vec2(0, 0)) << "a still frame";
    EXPECT_EQ(input.ScrollDelta(), Vec2(0, 0));
    EXPECT_EQ(input.MousePosition(), Vec2(112, 42));
}

TEST(KeyCodeTest, EveryKeyIsFoundByItsScriptName) {
    for (int i = 0; i < engine::KEY_COUNT; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = engine::KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(engine::KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(engine::KeyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(engine::KeyCodeFromName("left shift"), KeyCode::LeftShift);
    for (const char* unknown : {"", "Space", "shift", "?", "ab", "f13"}) {
        EXPECT_FALSE(engine::KeyCodeFromName(unknown).has_value()) << unknown;
    }
}

// A text field over the scene that has the keyboard while `shown`.
class TypingField : public engine::EngineSystem, public engine::IInputCapture {
public:
    using SystemAccessors = engine::SystemAccess<engine::IInputCapture>;
    bool shown = false;
    bool CapturesPointerAt(Vec2) const override { return false; }
    bool CapturesKeyboard() const override { return shown; }
};

TEST(KeyboardMouseInputTest, WhileATextFieldHasTheKeyboardTheGameSeesOnlyTheFunctionKeys) {
    TestWorld world;
    auto& input = KeyboardMouseInput::Of(world.Engine());
    auto& field = world.Engine().AddSystem<TypingField>();
    field.shown = true;
    for (KeyCode key : {KeyCode::Space, KeyCode::W, KeyCode::Escape, KeyCode::F2, KeyCode::F3}) input.KeyDown(key);
    input.MouseButtonDown(MouseButton::Right);
    world.StepFrame();
    EXPECT_TRUE(input.KeyboardCaptured());
    for (KeyCode key : {KeyCode::Space, KeyCode::W, KeyCode::Escape}) {
        EXPECT_EQ(Key(input, key), (Polled{false, false, false})) << engine::KeyCodeName(key);
        EXPECT_TRUE(input.GetKeyForGui(key) && input.GetKeyDownForGui(key)) << "the field reads it";
    }
    for (KeyCode key : {KeyCode::F2, KeyCode::F3}) {
        EXPECT_EQ(Key(input, key), (Polled{true, true, false})) << "the developer aids' keys still work: " << engine::KeyCodeName(key);
    }
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right)) << "the mouse is never taken";

    // The field gone, a key still held is held again for the game; its press was the field's.
    field.shown = false;
    input.KeyUp(KeyCode::Space);
    world.StepFrame();
    EXPECT_FALSE(input.KeyboardCaptured());
    EXPECT_EQ(Key(input, KeyCode::W), (Polled{true, false, false}));
    EXPECT_EQ(Key(input, KeyCode::Space), (Polled{false, false, true}));
}

}  // namespace
