/*
 * Reads each scene entry of the build into a throwaway scene and keeps the names of those where
 * some component casts to ExitDoor.
 */
#include "Autoplay/BuildLevels.h"

#include <algorithm>

#include "Ingame/ExitDoor.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Scene.h"

namespace Autoplay {

std::vector<std::string> BuildLevels::Of(const engine::ContentBuild& build, engine::Engine& engine) {
    std::vector<std::string> levels;
    for (const engine::ContentBuild::SceneEntry& entry : build.Scenes()) {
        engine::Scene scene(entry.name);  // not live: nothing of it runs
        engine::ContentBuild::ReadScene(entry, scene, engine);
        const auto& components = scene.AllComponents();
        // The cast also accepts types derived from ExitDoor, and a scene with several doors is
        // still listed once.
        if (std::any_of(components.begin(), components.end(),
                        [](const engine::Component* c) { return dynamic_cast<const Ingame::ExitDoor*>(c); })) {
            levels.push_back(entry.name);
        }
    }
    return levels;
}

}  // namespace Autoplay
