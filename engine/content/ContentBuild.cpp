#include "engine/content/ContentBuild.h"

#include <algorithm>

#include "engine/content/ContentText.h"
#include "engine/content/StrictJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextFile.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererSettings.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using content_text::KindOf;
using content_text::PointerStep;
using content_text::Quote;

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified: the same folder must read the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string ContentBuild::ReadText(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    if (!TextFile::Read(file, text, error, SceneFileReader::MAX_FILE_BYTES)) throw ContentError(file.string(), "", "the file can't be read: " + error);
    return text;
}

ContentBuild ContentBuild::Read(const std::filesystem::path& contentFolder) {
    ContentBuild build = OfNoScene(contentFolder);
    const std::filesystem::path buildFile = contentFolder / BUILD_FILE;
    const std::string label = buildFile.string();
    const Json document = StrictJson::Parse(ReadText(buildFile), label);
    auto fail = [&](const std::string& path, const std::string& problem) { throw ContentError(label, path, problem); };
    if (!document.is_object()) fail("", "expected an object, got " + KindOf(document));
    for (const auto& [key, value] : document.items()) {
        if (StrictJson::IsSchemaEntry(key, value, label)) continue;
        if (key != "scenes" && key != "renderer") fail(PointerStep(key), "unknown entry (expected scenes or renderer)");
    }
    if (!document.contains("scenes")) fail("/scenes", "the build needs its list of scenes");
    const Json& scenes = document["scenes"];
    if (!scenes.is_array()) fail("/scenes", "expected a list of scene files, got " + KindOf(scenes));
    // The first scene is the one the game starts in: a build without one has nothing to play.
    if (scenes.empty()) fail("/scenes", "the build needs at least one scene");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string path = "/scenes/" + std::to_string(i);
        if (!scenes[i].is_string()) fail(path, "expected a scene file, got " + KindOf(scenes[i]));
        const std::string relative = scenes[i].get<std::string>();
        SceneEntry entry;
        entry.file = contentFolder / relative;
        entry.name = entry.file.stem().string();
        for (const SceneEntry& earlier : build._scenes) {
            // Scenes are found by name as well as by index: two of one name would be one scene.
            if (earlier.name == entry.name) fail(path, "a second scene is named " + Quote(entry.name));
        }
        std::string error;
        if (!TextFile::Read(entry.file, entry.text, error, SceneFileReader::MAX_FILE_BYTES)) {
            fail(path, "the scene " + Quote(relative) + " can't be read: " + error);
        }
        build._scenes.push_back(std::move(entry));
    }
    if (document.contains("renderer")) {
        const Json& renderer = document["renderer"];
        if (!renderer.is_null()) {
            if (!renderer.is_string()) fail("/renderer", "expected the name of the renderer settings, got " + KindOf(renderer));
            build._renderer = renderer.get<std::string>();
        }
    }
    return build;
}

ContentBuild ContentBuild::OfOneScene(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile) {
    ContentBuild build = OfNoScene(contentFolder);
    build._scenes.push_back({sceneFile.stem().string(), sceneFile, ReadText(sceneFile)});
    return build;
}

ContentBuild ContentBuild::OfNoScene(const std::filesystem::path& contentFolder) {
    ContentBuild build;
    build._folder = contentFolder;
    return build;
}

std::vector<std::filesystem::path> ContentBuild::SharedFiles() const {
    // Sounds and sprites are data assets too; templates come last, as they may name any of them.
    std::vector<std::filesystem::path> files;
    for (const char* folder : SHARED_FOLDERS) {
        for (auto& file : JsonFilesIn(_folder / folder)) files.push_back(std::move(file));
    }
    return files;
}

void ContentBuild::ReadSharedFile(const std::filesystem::path& file, Engine& engine, SceneFileReader::ComponentPaths* paths) {
    const std::string text = ReadText(file);
    // Checked before the read, so that a refused file stores nothing.
    const Json document = StrictJson::Parse(text, file.string());
    if (document.is_object() && document.contains("objects")) {
        throw ContentError(file.string(), "/objects", "a shared file places no objects (scenes do)");
    }
    Scene none("Shared file");
    SceneFileReader::ReadText(text, file.string(), none, engine, paths);
}

void ContentBuild::ReadShared(Engine& engine) const {
    for (const auto& file : SharedFiles()) ReadSharedFile(file, engine);
    CheckRenderer(engine);
}

void ContentBuild::CheckRenderer(Engine& engine) const {
    if (!_renderer) return;
    const DataAsset* asset = engine.Assets().Find(*_renderer);
    if (!asset) throw ContentError((_folder / BUILD_FILE).string(), "/renderer", "no data asset is named " + Quote(*_renderer));
    if (!dynamic_cast<const RendererSettings*>(asset)) {
        throw ContentError((_folder / BUILD_FILE).string(), "/renderer",
                           "the data asset " + Quote(*_renderer) + " is not " + RendererSettings::TYPE_NAME);
    }
}

bool ContentBuild::UseRenderer(Engine& engine) const {
    if (!_renderer) return false;
    // Checked by ReadShared: the named asset is renderer settings.
    auto* settings = dynamic_cast<RendererSettings*>(engine.Assets().Find(*_renderer));
    if (!settings) return false;
    RenderPipeline::Of(engine).UseSettings(*settings);
    return true;
}

void ContentBuild::Install(Engine& engine) const {
    ReadShared(engine);
    UseRenderer(engine);
    AddScenes(engine);
}

void ContentBuild::ReadScene(const SceneEntry& entry, Scene& scene, Engine& engine, SceneFileReader::ComponentPaths* paths) {
    SceneFileReader::ReadText(entry.text, entry.file.string(), scene, engine, paths);
}

void ContentBuild::CheckScenes(Engine& engine) const {
    for (const SceneEntry& entry : _scenes) {
        Scene scratch(entry.name);
        ReadScene(entry, scratch, engine);
    }
}

void ContentBuild::AddScenes(Engine& engine) const {
    for (const SceneEntry& entry : _scenes) {
        // The entry's text is copied: the builder outlives this build.
        engine.Scenes().Add(entry.name, [entry, &engine](Scene& scene) { ReadScene(entry, scene, engine); });
    }
}

}  // namespace engine
