#include "BuildLoading.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererSettings.h"

engine::ContentBuild BuildLoading::Check(const std::filesystem::path& contentFolder, const std::optional<std::filesystem::path>& sceneFile) {
    engine::ContentBuild build = sceneFile ? engine::ContentBuild::OfOneScene(contentFolder, *sceneFile)
                                           : engine::ContentBuild::Read(contentFolder);
    engine::Engine scratch;
    build.ReadShared(scratch);
    build.CheckScenes(scratch);
    return build;
}

void BuildLoading::Install(const engine::ContentBuild& build, engine::Engine& engine) {
    build.ReadShared(engine);
    // Checked by ReadShared: the named asset is renderer settings.
    if (build.Renderer()) {
        if (auto* settings = dynamic_cast<engine::RendererSettings*>(engine.Assets().Find(*build.Renderer()))) {
            engine::RenderPipeline::Of(engine).UseSettings(*settings);
        }
    }
    build.AddScenes(engine);
}
