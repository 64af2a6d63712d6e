#pragma once
// A resizable SDL2 window with an OpenGL context current on the calling thread: desktop OpenGL
// 3.3 core where the driver has it, else OpenGL ES 3.0 (what a browser's WebGL 2 also offers).
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/gl/ShaderSource.h"

namespace engine::sdl {

class SdlWindow {
public:
    struct Settings {
        std::string title = "Riposte";
        int width = 1280;
        int height = 720;
        bool onlyEs = false;  // skip desktop OpenGL (tests of the browser's dialect)
    };

    // Null, with the reason in `error`, when there is no display or no context can be made.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    gl::GlslDialect Dialect() const { return _dialect; }
    // In pixels, for drawing.
    void DrawableSize(int& width, int& height) const;
    // In the units of mouse events.
    void WindowSize(int& width, int& height) const;
    void Present();

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    gl::GlslDialect _dialect = gl::GlslDialect::Desktop330;
};

}  // namespace engine::sdl
