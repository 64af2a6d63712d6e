#pragma once
// The scenes of a build that are levels: those with an exit door to reach (a feedback scene, say,
// has none). A whole-build run plays as many level ends as there are levels.
#include <string>
#include <vector>

namespace engine {
class ContentBuild;
class Engine;
}  // namespace engine

namespace Autoplay {

class BuildLevels {
public:
    // The names of the level scenes, in build order. Reads each scene into a scratch scene of
    // `engine`, whose stores must hold the build's shared content; throws ContentError on a fault.
    static std::vector<std::string> Of(const engine::ContentBuild& build, engine::Engine& engine);
};

}  // namespace Autoplay
