#pragma once
// The content a run plays: the build of the content folder (build.json, its shared assets and
// templates, its scenes in build order), or one scene file with the folder's shared content.
// Everything is read and checked before the first frame; bad content never half-runs.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/content/ContentBuild.h"

namespace engine {
class Engine;
}

class BuildLoading {
public:
    // Reads the files and checks every one of them in a scratch engine. A fault throws
    // engine::ContentError naming the file that holds it.
    static engine::ContentBuild Check(const std::filesystem::path& contentFolder, const std::optional<std::filesystem::path>& sceneFile);
};
