#pragma once
// The size of the screen in pixels, and its safe area: the part that no notch, rounded corner or
// system bar covers. The window host sets the size when the window opens or resizes (a window has
// no insets); the browser page passes the device's insets too; headless runs and tests set both
// themselves. User-interface layouts follow them. (The unit a drag is counted in is pointer input's:
// engine/input/DragUnits.h.)
//
// Per engine: the screen is the current engine context's (engine/core/EngineContext.h), so that
// two engines in one process (a level edited beside the one played, two tests) lay out each for
// the screen it was given.
#include <cstdint>

#include "engine/core/EngineContext.h"
#include "engine/ui/Rect.h"

namespace engine {

class Scene;

// Pixels the system covers at each edge of the screen.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;  // a portrait phone, the game's target
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int Width() { return Current().width; }
    static int Height() { return Current().height; }
    // Sizes below one pixel are taken as one: a layout never divides by a zero screen.
    static void SetSize(int width, int height);
    // The same, then lays out `scene` at once, so that Transforms read right away are where the
    // new screen puts them (layouts otherwise follow at their next read of a rectangle).
    static void SetSize(int width, int height, Scene& scene);
    // Insets that leave less than a pixel are cut back to leave one.
    static void SetSafeAreaInsets(ScreenInsets insets);
    static const ScreenInsets& SafeAreaInsets() { return Current().insets; }
    // The screen less its insets, in pixels from the lower-left corner.
    static Rect SafeArea();
    static void SetWidth(int width) { SetSize(width, Height()); }
    static void SetHeight(int height) { SetSize(Width(), height); }
    // Changes whenever the size does, so that layouts know when to recompute.
    static std::uint64_t Version() { return Current().version; }
    static void Reset() {
        SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
        SetSafeAreaInsets({});
    }

private:
    // The screen of one engine context.
    struct State {
        int width = DEFAULT_WIDTH;
        int height = DEFAULT_HEIGHT;
        ScreenInsets insets;
        std::uint64_t version = 1;
    };
    static State& Current() { return EngineContext::Current().State<State>(); }
};

}  // namespace engine
