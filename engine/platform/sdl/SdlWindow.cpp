/*
 * Opens a window with an OpenGL context and owns both, along with a hold on SDL's video and event
 * subsystems. Open tries desktop OpenGL 3.3 core first and OpenGL ES 3.0 second, and remembers the
 * shader dialect of the one that worked. A returned window therefore has both handles set, which
 * the size queries and Present rely on. When both attempts fail, the error is that of the last
 * one.
 */
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {

// One context to try, paired with the GLSL dialect that its shaders must be written in.
struct ContextKind {
    int profile;
    int major;
    int minor;
    gl::GlslDialect dialect;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Created only after the subsystems started, because its destructor quits them on every path
    // from here on.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::GlslDialect::Desktop330},
                                 {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::GlslDialect::Es300}};
    for (const ContextKind& kind : kinds) {
        // SDL applies these attributes when the window is created, so they come first, and each
        // attempt needs a new window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth buffer off screen
        window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, settings.width,
                                           settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window->_window) {
            error = std::string("can't open a window (") + SDL_GetError() + ")";
            continue;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context) {
            window->_dialect = kind.dialect;
            // The host paces the frames itself, to the clock's target frame rate.
            SDL_GL_SetSwapInterval(0);
            // Drops the message a failed first attempt may have left.
            error.clear();
            return window;
        }
        // The message is copied before the window is destroyed, as later SDL calls may replace it.
        error = std::string("can't make an OpenGL context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window->_window);
        // Keeps the destructor from destroying this window a second time if the next attempt
        // fails.
        window->_window = nullptr;
    }
    return nullptr;  // the destructor gives the subsystem back
}

SdlWindow::~SdlWindow() {
    // The reverse of the order in Open: context, window, then subsystems.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Size in pixels, which on a high-DPI display can exceed WindowSize: at scale 2, an 800 by 600
// window draws 1600 by 1200.
void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void SdlWindow::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace engine::sdl
