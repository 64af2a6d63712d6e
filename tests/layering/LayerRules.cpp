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
        {"engine/tween/", "engine/ui/",
         "the tween library names no user-interface type: engine/ui offers its own tweens (UiTweens)"},
    };

    // Whatever spelling reaches them: a library folder, or a library's own top-level header names.
    const std::string throughEngine = "the game reaches it only through engine/ headers";
    rules.libraries = {
        {"game/", "Bullet", std::regex(R"(^(bullet|Bullet\w*|LinearMath)/|^bt[A-Z]\w*\.h$)"), throughEngine},
        {"game/", "SDL", std::regex(R"(^SDL\d?/|^SDL(_\w+)?\.h$)"), throughEngine},
        {"game/", "OpenGL", std::regex(R"(^(GL|GLES\d?|EGL|KHR|OpenGL|epoxy|glad)/)"), throughEngine},
    };
    return rules;
}

}  // namespace layering
