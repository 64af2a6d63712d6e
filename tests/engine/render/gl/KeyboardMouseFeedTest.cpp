/*
 * Checks how SDL keyboard and mouse events become input the engine can poll. Hand-built events go
 * into a KeyboardMouseFeed, which passes them on to the KeyboardMouseInput of a test world. The
 * world then steps a frame before the input is asked, and the questions about a key going down or
 * up concern that one frame, so each stage feeds first, steps once and then polls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/sdl/KeyboardMouseFeed.h"
#include "engine/input/KeyboardMouseInput.h"
#include "support/TestWorld.h"

namespace {

using engine::KeyCode;
using engine::MouseButton;
using engine::sdl::KeyboardMouseFeed;

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event Motion(Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

TEST(KeyboardMouseFeedTest, WindowKeysMapOntoTheEnginesKeysAndOthersAreLeftOut) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<KeyCode> engine;
    };
    // Two SDL keys may share one engine key, as both enter keys give Return. F4 stands right after
    // three mapped keys and must still give nullopt, not a neighbour's code.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RALT, KeyCode::RightAlt}, {SDLK_UP, KeyCode::UpArrow},    {SDLK_F1, KeyCode::F1},
        {SDLK_F2, KeyCode::F2},         {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_F3, KeyCode::F3},         {SDLK_F4, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyboardMouseFeed::KeyOf(c.sdl), c.engine) << SDL_GetKeyName(c.sdl);
}

TEST(KeyboardMouseFeedTest, KeysButtonsAndThePointerReachThePollingButRepeatsAndFingersDoNot) {
    testing_support::TestWorld world;
    auto& input = engine::KeyboardMouseInput::Of(world.Engine());
    KeyboardMouseFeed feed;
    // The height is needed to turn y over: SDL counts down from the top, so a motion to y 20 is
    // polled as 720 - 20 = 700.
    feed.SetWindowHeight(720);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. Feed returns true for it
    // as well, so true does not mean that the input changed.
    for (const SDL_Event& e : std::vector<SDL_Event>{Key(SDL_KEYDOWN, SDLK_SPACE), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
                                                     Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Motion(100, 20)}) {
        EXPECT_TRUE(feed.Feed(e, input));
    }
    world.StepFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left)) << "a finger's made-up mouse press is no mouse press";
    EXPECT_EQ(input.MousePosition(), engine::Vec2(100, 700)) << "y counts up from the bottom";

    feed.Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1), input);  // the key held: a repeat
    world.StepFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space)) << "a repeat is not a new press";

    feed.Feed(Key(SDL_KEYUP, SDLK_SPACE), input);
    world.StepFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(feed.Feed(other, input));
}

}  // namespace
