/*
 * Reads the build of the whole content folder, or of one scene file, then checks its shared
 * content before its scenes in a throwaway engine.
 */
#include "BuildLoading.h"

#include "engine/core/Engine.h"

engine::ContentBuild BuildLoading::Check(const std::filesystem::path& contentFolder,
                                         const std::optional<std::filesystem::path>& sceneFile) {
    engine::ContentBuild build =
        sceneFile ? engine::ContentBuild::OfOneScene(contentFolder, *sceneFile) : engine::ContentBuild::Read(contentFolder);
    engine::Engine scratch;
    build.ReadShared(scratch);
    build.CheckScenes(scratch);
    return build;
}
