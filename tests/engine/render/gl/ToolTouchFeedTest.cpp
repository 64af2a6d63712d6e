/*
 * Checks how touches stand in for a mouse and steer a view. Finger events go through a
 * ToolTouchFeed, which has two outlets: a lone finger becomes pointer position and left button in
 * KeyboardMouseInput, polled after a stepped frame, while two fingers become a pan and a zoom,
 * collected from the feed with TakeSteer. The feed keeps state from event to event, so the order
 * of downs, motions and ups decides which outlet is used.
 */
#include <gtest/gtest.h>

#include "engine/host/sdl/ToolTouchFeed.h"
#include "engine/input/KeyboardMouseInput.h"
#include "support/TestWorld.h"

namespace {

using engine::MouseButton;
using engine::Vec2;
using engine::sdl::ToolTouchFeed;

constexpr int WIDTH = 400;
constexpr int HEIGHT = 800;

// A finger at (x, y) in window units from the top left, as SDL gives it: shares of the window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // Divides by the same size that Fed gives the feed, so positions survive the round trip: x 100
    // is sent as 0.25 and polled as 100 again.
    e.tfinger.x = x / WIDTH;
    e.tfinger.y = y / HEIGHT;
    return e;
}

// The world is declared before the input because the input's initialiser reads from it. The call
// operator expects Feed to return true, so it suits finger events only; an event the feed should
// refuse has to go to feed.Feed directly.
struct Fed {
    testing_support::TestWorld world;
    engine::KeyboardMouseInput& input = engine::KeyboardMouseInput::Of(world.Engine());
    ToolTouchFeed feed;
    Fed() { feed.SetWindowSize(WIDTH, HEIGHT); }
    void operator()(const SDL_Event& e) { EXPECT_TRUE(feed.Feed(e, input)); }
};

TEST(ToolTouchFeedTest, OneFingerIsTheMouseWithItsLeftButtonHeld) {
    Fed fed;
    fed(Finger(SDL_FINGERDOWN, 7, 100, 200));
    fed.world.StepFrame();
    EXPECT_TRUE(fed.input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(fed.input.MousePosition(), Vec2(100, 600)) << "y counts up from the bottom";

    fed(Finger(SDL_FINGERMOTION, 7, 140, 180));
    fed.world.StepFrame();
    EXPECT_TRUE(fed.input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(fed.input.MousePosition(), Vec2(140, 620));

    // The lift carries a position of its own, 150 and not the 140 of the last motion, and the
    // pointer must take it.
    fed(Finger(SDL_FINGERUP, 7, 150, 180));
    fed.world.StepFrame();
    EXPECT_TRUE(fed.input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(fed.input.MousePosition(), Vec2(150, 620)) << "let go where it was lifted";
    const ToolTouchFeed::Steer steer = fed.feed.TakeSteer();
    EXPECT_EQ(steer.pan, Vec2());
    EXPECT_FLOAT_EQ(steer.zoom, 1.0f) << "one finger steers nothing";
}

TEST(ToolTouchFeedTest, TwoFingersPanByTheirMidpointAndZoomByTheirSpreadWithoutPressing) {
    struct Case {
        const char* what;
        Vec2 firstTo, secondTo;  // from (100, 400) and (300, 400)
        Vec2 pan;                // y up
        float zoom;
    };
    // The fingers start 200 apart with their midpoint at (200, 400). Parting to 50 and 350 keeps
    // the midpoint and makes the spread 300, so the zoom is 300 / 200 = 1.5. Sliding up lowers the
    // window's y from 400 to 350, which is a pan of +50 with y up.
    const Case cases[] = {
        {"both slide right", {150, 400}, {350, 400}, {50, 0}, 1.0f},
        {"both slide up", {100, 350}, {300, 350}, {0, 50}, 1.0f},
        {"they part", {50, 400}, {350, 400}, {0, 0}, 1.5f},
        {"they close", {150, 400}, {250, 400}, {0, 0}, 0.5f},
    };
    for (const Case& c : cases) {
        Fed fed;
        fed(Finger(SDL_FINGERDOWN, 1, 100, 400));
        fed(Finger(SDL_FINGERDOWN, 2, 300, 400));
        // The fingers move one event at a time, so the spread changes in between: sliding right,
        // it is 150 after the first motion and 200 after the second. The zoom taken afterwards
        // must still be 1.
        fed(Finger(SDL_FINGERMOTION, 1, c.firstTo.x, c.firstTo.y));
        fed(Finger(SDL_FINGERMOTION, 2, c.secondTo.x, c.secondTo.y));
        fed.world.StepFrame();
        EXPECT_FALSE(fed.input.GetMouseButton(MouseButton::Left)) << c.what << ": the second finger ends the press";
        const ToolTouchFeed::Steer steer = fed.feed.TakeSteer();
        EXPECT_EQ(steer.pan, c.pan) << c.what;
        EXPECT_NEAR(steer.zoom, c.zoom, 1e-5f) << c.what;
        const ToolTouchFeed::Steer again = fed.feed.TakeSteer();
        EXPECT_EQ(again.pan, Vec2()) << c.what << ": taken once";

        // Lifting one of them leaves the other steering nothing and pressing nothing, until all are up.
        fed(Finger(SDL_FINGERUP, 1, c.firstTo.x, c.firstTo.y));
        // A long jump by the finger that is left, so any pan or press it caused would show.
        fed(Finger(SDL_FINGERMOTION, 2, 10, 10));
        fed.world.StepFrame();
        EXPECT_FALSE(fed.input.GetMouseButton(MouseButton::Left)) << c.what;
        EXPECT_EQ(fed.feed.TakeSteer().pan, Vec2()) << c.what;
        fed(Finger(SDL_FINGERUP, 2, 10, 10));
        fed(Finger(SDL_FINGERDOWN, 3, 200, 200));
        fed.world.StepFrame();
        EXPECT_TRUE(fed.input.GetMouseButtonDown(MouseButton::Left)) << c.what << ": a new touch presses again";
    }
}

TEST(ToolTouchFeedTest, OtherEventsAndUnknownFingersAreLeftAlone) {
    Fed fed;
    SDL_Event other{};
    other.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(fed.feed.Feed(other, fed.input));
    // An unknown finger's events still count as handled, but they must not produce a release
    // without a press.
    fed(Finger(SDL_FINGERUP, 9, 10, 10));  // went down before the window saw it
    fed(Finger(SDL_FINGERMOTION, 9, 20, 20));
    fed.world.StepFrame();
    EXPECT_FALSE(fed.input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(fed.input.GetMouseButton(MouseButton::Left));
}

}  // namespace
