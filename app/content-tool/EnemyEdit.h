#pragma once
// riposte-content add-patrol-point / add-detection-area: runs the enemy's own editing operation
// (AiPatrolController::AddNewPatrollingPoint, AiSight::AddNewDetectionArea) on the scene read
// from a scene file, and writes what it made back into that file: the new object under its
// parent's entry and its path at the end of the enemy's list. Nothing else of the file changes.
//
// An enemy placed as an instance of a template: a scene file writes out no object inside the
// template's copy, so the new object needs a parent outside it, which an override of the instance
// names (patrollingPointsParent, detectionAreasParent); the whole list is then written into that
// override, as paths in the scene. A patrol point without such a parent gets one first: the
// object of the file its route's points lie under, else a new root object "<enemy> Route" (the
// template's own parent, the enemy itself, would carry the points along as it walks). A
// detection area without one is refused: it belongs under its enemy, in the template's file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
class IFileSystem;
}  // namespace engine

class EnemyEdit {
public:
    enum class Kind { PatrolPoint, DetectionArea };

    struct Outcome {
        int status = 0;       // ContentTool::Status
        std::string message;  // why it failed, or what was written
        std::string made;     // the new object's path, when written
        std::string warning;  // written, but likely not as meant
    };

    // `contentFolder` is the folder of the shared templates and assets; without it, the nearest
    // folder above the scene file that holds a build.json.
    static Outcome Run(Kind kind, const std::optional<std::filesystem::path>& contentFolder, const std::filesystem::path& sceneFile,
                       const std::string& objectPath, engine::IFileSystem& files);
    // The same edit on a text of the file held in memory (the level editor's document), with
    // `engine` holding the shared templates and assets already: the edited text goes to `edited`
    // when the outcome is OK; nothing is written.
    static Outcome EditText(Kind kind, engine::Engine& engine, const std::filesystem::path& sceneFile, const std::string& text,
                            const std::string& objectPath, std::string& edited);
    // The list a kind's objects are named in ("patrolPoints") and its component's type.
    static const char* ListField(Kind kind);
    static const char* ComponentType(Kind kind);
    // The folder above `sceneFile` that holds a build.json; none when there is none.
    static std::optional<std::filesystem::path> ContentFolderAbove(const std::filesystem::path& sceneFile);

private:
    static Outcome Edit(Kind kind, const std::optional<std::filesystem::path>& contentFolder, const std::filesystem::path& sceneFile,
                        const std::string& objectPath, engine::IFileSystem& files);
    static Outcome EditReadText(Kind kind, engine::Engine& engine, const std::filesystem::path& sceneFile, const std::string& text,
                                const std::string& objectPath, std::string& edited);
};
