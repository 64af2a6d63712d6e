/*
 * Reads the build file that lists a game's scenes and may name its renderer settings, and puts
 * that content into an engine. Read keeps the text of the build file and of each scene; the shared
 * files are found by SharedFiles and read from disk when they are installed. Shared content must
 * be in the engine before the renderer is looked up or a scene is read, as both refer to it by
 * name. Install fills an engine directly, while Reinstall tries everything on a staging engine
 * before it replaces the content of a running one.
 */
#include "engine/content/ContentBuild.h"

#include <algorithm>

#include "engine/content/ContentText.h"
#include "engine/content/FaultyContent.h"
#include "engine/content/ReadFaults.h"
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

// The .json files directly in `folder`, not those in folders below it. A folder that doesn't exist
// gives an empty list, so content need not have every shared folder.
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

// A file that can't be read, or is refused for its size, throws a ContentError with an empty path,
// as the fault is of the whole file.
std::string ContentBuild::ReadText(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    if (!TextFile::Read(file, text, error, SceneFileReader::MAX_FILE_BYTES))
        throw ContentError(file.string(), "", "the file can't be read: " + error);
    return text;
}

ContentBuild ContentBuild::Read(const std::filesystem::path& contentFolder) {
    ContentBuild build = OfNoScene(contentFolder);
    const std::filesystem::path buildFile = contentFolder / BUILD_FILE;
    const std::string label = buildFile.string();
    // Kept in the build because CheckRenderer, which runs much later, needs the text again to
    // place its fault.
    build._buildText = ReadText(buildFile);
    const Json document = StrictJson::Parse(build._buildText, label);
    // Every fault of the file is found before it is refused.
    ReadFaults faults(label);
    auto fault = [&](const std::string& path, const std::string& problem) { faults.Add(ContentError(label, path, problem)); };
    if (!document.is_object()) {
        fault("", "expected an object, got " + KindOf(document));
        // Stops here, unlike the faults below: without an object there are no entries to look at.
        faults.Throw(build._buildText);
    }
    for (const auto& [key, value] : document.items()) {
        if (key == StrictJson::SCHEMA_KEY) {
            faults.Attempt([&] { StrictJson::IsSchemaEntry(key, value, label); });
            continue;
        }
        if (key != "scenes" && key != "renderer") fault(PointerStep(key), "unknown entry (expected scenes or renderer)");
    }
    // Null when the entry is absent. Such a fault is only noted and reading goes on, so the loop
    // below has to test again for a missing or mistyped list.
    const Json* scenes = document.contains("scenes") ? &document["scenes"] : nullptr;
    if (!scenes) {
        fault("/scenes", "the build needs its list of scenes");
    } else if (!scenes->is_array()) {
        fault("/scenes", "expected a list of scene files, got " + KindOf(*scenes));
    } else if (scenes->empty()) {
        // The first scene is the one the game starts in: a build without one has nothing to play.
        fault("/scenes", "the build needs at least one scene");
    }
    for (std::size_t i = 0; scenes && scenes->is_array() && i < scenes->size(); ++i) {
        const Json& scene = (*scenes)[i];
        const std::string path = "/scenes/" + std::to_string(i);
        if (!scene.is_string()) {
            fault(path, "expected a scene file, got " + KindOf(scene));
            continue;
        }
        const std::string relative = scene.get<std::string>();
        SceneEntry entry;
        entry.file = contentFolder / relative;
        // The name is the file name without folder or extension, so "a/arena.json" and
        // "b/arena.json" are both "arena" and the second is refused.
        entry.name = entry.file.stem().string();
        bool named = false;
        for (const SceneEntry& earlier : build._scenes) named = named || earlier.name == entry.name;
        if (named) {
            // Scenes are found by name as well as by index: two of one name would be one scene.
            fault(path, "a second scene is named " + Quote(entry.name));
            continue;
        }
        std::string error;
        // Only the text is taken here; it is not parsed until ReadScene. Building the scene later
        // doesn't open the file again.
        if (!TextFile::Read(entry.file, entry.text, error, SceneFileReader::MAX_FILE_BYTES)) {
            fault(path, "the scene " + Quote(relative) + " can't be read: " + error);
            continue;
        }
        build._scenes.push_back(std::move(entry));
    }
    if (document.contains("renderer")) {
        const Json& renderer = document["renderer"];
        if (renderer.is_string()) {
            build._renderer = renderer.get<std::string>();
        } else if (!renderer.is_null()) {
            fault("/renderer", "expected the name of the renderer settings, got " + KindOf(renderer));
        }
    }
    // A build is returned only when no fault was noted, so a list with skipped scenes never gets
    // out.
    if (!faults.Empty()) faults.Throw(build._buildText);
    return build;
}

ContentBuild ContentBuild::OfOneScene(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile) {
    return OfSceneText(contentFolder, sceneFile, ReadText(sceneFile));
}

// The path gives the scene its name and its label in messages but is not opened, so the text may
// differ from what is on disk. No build file is read either, so no renderer is named and
// CheckRenderer has nothing to check.
ContentBuild ContentBuild::OfSceneText(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile,
                                       std::string text) {
    ContentBuild build = OfNoScene(contentFolder);
    build._scenes.push_back({sceneFile.stem().string(), sceneFile, std::move(text)});
    return build;
}

ContentBuild ContentBuild::OfNoScene(const std::filesystem::path& contentFolder) {
    ContentBuild build;
    build._folder = contentFolder;
    return build;
}

// Follows the order of SHARED_FOLDERS, and sorts by path within each folder. ReadShared reads in
// this order, so a file may rely on what an earlier folder declared.
std::vector<std::filesystem::path> ContentBuild::SharedFiles() const {
    // Sounds and sprites are data assets too; templates come last, as they may name any of them.
    std::vector<std::filesystem::path> files;
    for (const char* folder : SHARED_FOLDERS) {
        for (auto& file : JsonFilesIn(_folder / folder)) files.push_back(std::move(file));
    }
    return files;
}

void ContentBuild::ReadSharedFile(const std::filesystem::path& file, Engine& engine, SceneFileReader::ComponentPaths* paths,
                                  FaultyContent* faulty) {
    ReadSharedText(ReadText(file), file.string(), engine, paths, faulty);
}

void ContentBuild::ReadSharedText(std::string_view text, const std::string& fileLabel, Engine& engine,
                                  SceneFileReader::ComponentPaths* paths, FaultyContent* faulty) {
    // The reader needs a scene to read into, but this one is gone on return: only what the file
    // adds to the engine remains.
    Scene none("Shared file");
    SceneFileReader::ReadText(text, fileLabel, none, engine, {paths, faulty, false});
}

void ContentBuild::ReadShared(Engine& engine) const {
    for (const auto& file : SharedFiles()) ReadSharedFile(file, engine);
    // Comes after the whole loop, since any of the shared files may declare the settings that the
    // build names.
    CheckRenderer(engine);
}

void ContentBuild::CheckRenderer(Engine& engine, const FaultyContent* faulty) const {
    if (!_renderer) return;
    const DataAsset* asset = engine.Assets().Find(*_renderer);
    const std::string label = (_folder / BUILD_FILE).string();
    // Always throws, so the code after each call can count on the condition having been false;
    // that is why `asset` is not null at the cast below.
    auto refuse = [&](ContentFault fault) {
        std::vector<ContentFault> faults{std::move(fault)};
        ReadFaults::Place(faults, _buildText);
        throw ContentError(std::move(faults));
    };
    // Asked before the plain "no data asset" fault: an asset that was declared but is faulty is
    // missing from the engine too, and calling it unknown would send the reader to the wrong file.
    if (!asset && faulty) {
        if (const std::string* file = faulty->FileOf(FaultyContent::Kind::Asset, *_renderer)) {
            refuse({label, "/renderer", "not checked: uses the data asset " + Quote(*_renderer) + ", which is faulty (" + *file + ")", 0, 0,
                    true});
        }
    }
    if (!asset) refuse({label, "/renderer", "no data asset is named " + Quote(*_renderer)});
    if (!dynamic_cast<const RendererSettings*>(asset)) {
        refuse({label, "/renderer", "the data asset " + Quote(*_renderer) + " is not " + RendererSettings::TYPE_NAME});
    }
}

bool ContentBuild::UseRenderer(Engine& engine) const {
    // Looked up in the engine passed in, so the shared content must already be there. The result
    // is false, with the pipeline untouched, when the name is not found or is not renderer
    // settings.
    if (!_renderer) return false;
    // Checked by ReadShared: the named asset is renderer settings.
    auto* settings = dynamic_cast<RendererSettings*>(engine.Assets().Find(*_renderer));
    if (!settings) return false;
    RenderPipeline::Of(engine).UseSettings(*settings);
    return true;
}

// Works on the engine directly: a fault thrown by ReadShared leaves in it whatever was read
// before. Scenes are handed over without the check that Reinstall makes.
void ContentBuild::Install(Engine& engine) const {
    ReadShared(engine);
    UseRenderer(engine);
    AddScenes(engine);
}

void ContentBuild::Reinstall(Engine& engine) const {
    // On the engine's context: the staged objects move into the engine and live on in it.
    Engine staging(engine.Context());
    // Everything that can refuse the content runs against the staging engine. A fault in a shared
    // file, the renderer or any scene throws before ReplaceContent, and the running engine keeps
    // the content it has.
    ReadShared(staging);
    CheckScenes(staging);
    engine.ReplaceContent(staging);
    // Needed again here, because ReadShared only checked the name; the settings are applied once
    // the asset has moved into the running engine.
    UseRenderer(engine);
    AddScenes(engine);
}

void ContentBuild::ReadScene(const SceneEntry& entry, Scene& scene, Engine& engine, SceneFileReader::ComponentPaths* paths,
                             FaultyContent* faulty) {
    SceneFileReader::ReadText(entry.text, entry.file.string(), scene, engine, {paths, faulty, true});
}

void ContentBuild::CheckScenes(Engine& engine) const {
    for (const SceneEntry& entry : _scenes) {
        // A new scene for each entry, dropped at the end of the pass, so that nothing carries over
        // from one scene to the next. With no FaultyContent passed, the first scene that throws
        // ends the check.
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
