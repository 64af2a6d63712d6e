#pragma once
// The size of the screen in pixels. The window host sets it when the window opens or resizes;
// headless runs and tests set it themselves. User-interface layouts follow it.
//
// Process-wide on purpose: a process shows one screen, whichever engine draws on it.
#include <cstdint>

namespace engine {

class Scene;

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;   // a portrait phone, the game's target
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // Sizes below one pixel are taken as one: a layout never divides by a zero screen.
    static void SetSize(int width, int height);
    // The same, then lays out `scene` at once, so that Transforms read right away are where the
    // new screen puts them (layouts otherwise follow at their next read of a rectangle).
    static void SetSize(int width, int height, Scene& scene);
    static void SetWidth(int width) { SetSize(width, _height); }
    static void SetHeight(int height) { SetSize(_width, height); }
    // Changes whenever the size does, so that layouts know when to recompute.
    static std::uint64_t Version() { return _version; }
    static void Reset() { SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT); }

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline std::uint64_t _version = 1;
};

}  // namespace engine
