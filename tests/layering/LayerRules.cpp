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
        {"game/", "engine/core/internal/",
         "the engine's own bookkeeping (hook lists, starts, removal) is not for game code"},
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
        // The drawing backend, and the window's and the page's hosts above it.
        {"engine/render/gl/", {"engine/render/"}},
        {"engine/platform/sdl/", {"engine/render/gl/", "engine/audio/"}},
        {"engine/platform/web/", {"engine/platform/sdl/"}},  // the page reuses the window host
    };

    // The known exceptions, in this one place. Most are the hosts and the engine-context services
    // that engine/platform still holds beside the operating-system layer: they go when those
    // files leave it, and so does this part of the list (and the REACHES_UP of
    // engine/CMakeLists.txt).
    const std::string host = "a host, which moves out of the operating-system layer";
    const std::string contextService = "a service on the engine's context, kept with the platform";
    rules.knownUpwardIncludes = {
        {"engine/platform/IHost.h", "engine/input/", host},
        {"engine/platform/HostLoop.h", "engine/input/", host},
        {"engine/platform/HostLoop.cpp", "engine/core/", host},
        {"engine/platform/HostLoop.cpp", "engine/input/", host},
        {"engine/platform/HeadlessHost.cpp", "engine/core/", host},
        {"engine/platform/HeadlessHost.cpp", "engine/ui/", host},
        {"engine/platform/PointerScript.h", "engine/input/", host},
        {"engine/platform/PointerScript.h", "engine/ui/", host},
        {"engine/platform/ScriptFeed.h", "engine/input/", host},
        {"engine/platform/ScriptFeed.cpp", "engine/core/", host},
        {"engine/platform/ScriptFeed.cpp", "engine/input/", host},
        {"engine/platform/ScriptFeed.cpp", "engine/ui/", host},
        {"engine/platform/EventLog.h", "engine/core/", contextService},
        {"engine/platform/EventLog.cpp", "engine/core/", contextService},
        {"engine/platform/EventField.h", "engine/core/", contextService},
        {"engine/platform/Haptics.h", "engine/core/", contextService},
        // Not the hosts': a drag is counted in the screen's units, which the ui module keeps.
        {"engine/input/PointerInput.cpp", "engine/ui/", "the screen's drag unit lives in engine/ui/Screen.h"},
    };
    return rules;
}

}  // namespace layering
