#include "layering/LayerRules.h"

namespace layering {

LayerRules ProjectLayerRules() {
    LayerRules rules;
    // As in the top CMakeLists.txt: the engine's root is the repository, the game adds game/.
    rules.includeRoots = {"", "game/"};

    // Dependencies point down only: app -> game -> engine.
    const std::string down = "dependencies point down only (app, game, engine)";
    rules.folders = {
        {"engine/", "game/", "the engine knows nothing of the game: " + down},
        {"engine/", "app/", down},
        {"game/", "app/", down},
        {"game/", "engine/core/internal/", "the engine's own bookkeeping (hook lists, starts, removal) is not for game code"},
        {"game/", "engine/physics/internal/", "the physics world's own calls are not for game code"},
    };

    // Whatever spelling reaches them: a library folder, or a library's own top-level header names.
    const std::string throughEngine = "the game reaches it only through engine/ headers";
    rules.libraries = {
        {"game/", "Bullet", std::regex(R"(^(bullet|Bullet\w*|LinearMath)/|^bt[A-Z]\w*\.h$)"), throughEngine},
        {"game/", "SDL", std::regex(R"(^SDL\d?/|^SDL(_\w+)?\.h$)"), throughEngine},
        {"game/", "OpenGL", std::regex(R"(^(GL|GLES\d?|EGL|KHR|OpenGL|epoxy|glad)/)"), throughEngine},
    };

    // The engine's modules, from the bottom up, as engine/CMakeLists.txt links them; a new module
    // takes its place here and there. The tween library, for one, names no user-interface type:
    // engine/ui offers its own tweens (UiTweens).
    rules.modulesRoot = "engine/";
    rules.modules = {
        {"engine/serialization/", {}},
        {"engine/platform/", {"engine/serialization/"}},  // the operating system: files, processes, number text
        {"engine/core/", {"engine/platform/"}},
        {"engine/physics/", {"engine/core/"}},
        {"engine/tween/", {"engine/core/"}},
        {"engine/audio/", {"engine/core/"}},
        {"engine/input/", {"engine/core/"}},
        {"engine/ui/", {"engine/input/", "engine/tween/"}},
        {"engine/render/", {"engine/ui/"}},
        {"engine/content/", {"engine/render/"}},
        // The hosts: the loop every host runs, the headless host and its input script.
        {"engine/host/", {"engine/render/", "engine/audio/"}},
        // A controller's rumble, and a phone's vibration, which plays the rumble's kinds.
        {"engine/platform/sdl/", {"engine/platform/"}},
        {"engine/platform/web/", {"engine/platform/sdl/"}},
        // The drawing backend, and the window's and the page's hosts above it.
        {"engine/render/gl/", {"engine/render/"}},
        {"engine/host/sdl/", {"engine/host/", "engine/render/gl/"}},
        {"engine/host/web/", {"engine/host/sdl/"}},  // the page reuses the window host
    };
    return rules;
}

}  // namespace layering
