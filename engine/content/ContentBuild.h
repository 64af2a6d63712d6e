#pragma once
// The game's content folder as a whole:
//
//   build.json        { "scenes": ["scenes/level1.json", ...], "renderer": "<asset name>" }
//   assets/*.json     data assets shared by every scene (player and enemy tuning, animator
//                     controllers, renderer settings)
//   sounds/*.json     the game's sound clips (and the template of their bank), and their files
//   sprites/*.json    the interface's pictures, and their PNG files
//   templates/*.json  templates shared by every scene (managers, the player, the HUD, screens)
//   scenes/*.json     the scenes, which place templates as instances with field overrides
//
// The shared files are read first, in file-name order (assets, sounds, sprites, then templates),
// then the scenes in build order. Every file is a scene file (docs/content.md); a shared file
// places no objects.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"

namespace engine {

class Engine;
class FaultyContent;
class Scene;

class ContentBuild {
public:
    static constexpr const char* BUILD_FILE = "build.json";
    // The folders of shared files, in the order they are read.
    static constexpr const char* SHARED_FOLDERS[] = {"assets", "sounds", "sprites", "templates"};

    struct SceneEntry {
        std::string name;            // the file's stem: "level1"
        std::filesystem::path file;  // as errors name it
        std::string text;            // read once, when the build is read
    };

    // Reads build.json and the text of every scene it names. A fault (a malformed build file, a
    // scene that is missing or can't be read) throws ContentError, with every fault of the file.
    static ContentBuild Read(const std::filesystem::path& contentFolder);
    // A build of one scene file (playing a file that is not in the build).
    static ContentBuild OfOneScene(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile);
    // The same from a text held in memory (a level being edited); `sceneFile` names it in errors.
    static ContentBuild OfSceneText(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile, std::string text);
    // The folder's shared content alone.
    static ContentBuild OfNoScene(const std::filesystem::path& contentFolder);

    // Reads the shared assets and templates into `engine`'s stores; a fault throws ContentError.
    void ReadShared(Engine& engine) const;
    // The renderer settings the build names are among `engine`'s assets; else throws ContentError
    // (a "not checked" one when `faulty` holds them: a refused file declares them).
    void CheckRenderer(Engine& engine, const FaultyContent* faulty = nullptr) const;
    // Reads every scene into a scratch scene, so that a fault shows before anything plays.
    void CheckScenes(Engine& engine) const;
    // Adds the scenes to `engine`'s scene list in build order.
    void AddScenes(Engine& engine) const;
    // Gives `engine`'s render pipeline the renderer settings the build names (read by
    // ReadShared); false when it names none.
    bool UseRenderer(Engine& engine) const;
    // What a run plays, as every host gives it: the shared content, the renderer settings and the
    // scenes in build order; scene 0 is the first to load. A fault throws ContentError.
    void Install(Engine& engine) const;
    // The same for an engine already playing (a live reload): everything is read and checked in
    // an engine of its own first, and only then takes the place of `engine`'s content; no file is
    // read after the check. The active scene goes with the old content: the caller loads one. A
    // fault throws ContentError and leaves `engine` as it was.
    void Reinstall(Engine& engine) const;

    // The shared files, in the order they are read.
    std::vector<std::filesystem::path> SharedFiles() const;
    const std::vector<SceneEntry>& Scenes() const { return _scenes; }
    // The renderer settings asset the build names, if any (its type comes with the render pipeline).
    const std::optional<std::string>& Renderer() const { return _renderer; }
    const std::filesystem::path& Folder() const { return _folder; }

    // Reads one shared file into the stores: it may hold assets, templates and layer names only.
    // `paths` and `faulty` as SceneFileReader::Options take them.
    static void ReadSharedFile(const std::filesystem::path& file, Engine& engine, SceneFileReader::ComponentPaths* paths = nullptr,
                               FaultyContent* faulty = nullptr);
    // The same from the file's text; `fileLabel` names it in errors.
    static void ReadSharedText(std::string_view text, const std::string& fileLabel, Engine& engine,
                               SceneFileReader::ComponentPaths* paths = nullptr, FaultyContent* faulty = nullptr);
    // Reads a scene's text into `scene`.
    static void ReadScene(const SceneEntry& entry, Scene& scene, Engine& engine, SceneFileReader::ComponentPaths* paths = nullptr,
                          FaultyContent* faulty = nullptr);
    // Reads the file `file` names, or throws ContentError with the reason it can't be read.
    static std::string ReadText(const std::filesystem::path& file);

private:
    std::filesystem::path _folder;
    std::string _buildText;  // build.json's, which places a fault of its renderer entry
    std::vector<SceneEntry> _scenes;
    std::optional<std::string> _renderer;
};

}  // namespace engine
