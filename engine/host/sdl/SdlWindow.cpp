#include "engine/host/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {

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
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // SDL falls back to drivers that show nothing when the display is missing; that is no window,
    // unless someone asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !(asked && name == asked)) {
        error = "no display (only SDL's \"" + name + "\" video driver could start)";
        return nullptr;
    }
    const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::GlslDialect::Desktop330},
                                 {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::GlslDialect::Es300}};
    for (const ContextKind& kind : kinds) {
        if (settings.onlyEs && kind.dialect != gl::GlslDialect::Es300) continue;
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
            error.clear();
            return window;
        }
        error = std::string("can't make an OpenGL context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    return nullptr;
}

SdlWindow::~SdlWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // SDL's video stays up for the rest of the process: shutting it down closes the X display,
    // which unloads the OpenGL driver and strands what the driver and SDL's D-Bus link still
    // hold (the sanitizer build reports that as leaks of theirs). A later window finds it ready.
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

void SdlWindow::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace engine::sdl
