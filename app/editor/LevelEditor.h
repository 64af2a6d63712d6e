#pragma once
// The level editor's model, apart from any drawing: the document (the scene file's text and its
// history), the scene it makes with its findings, the selection, the grid. Every change goes
// through here: it is made on the text, the text is read and checked again, and the selection
// follows the object it was made on. A change that can't be made leaves everything as it was and
// says why in Problem().
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditedScene.h"
#include "editor/EditorDocument.h"
#include "engine/core/MathTypes.h"
#include "engine/render/CameraProjection.h"

namespace engine {
class IFileSystem;
class SceneObject;
}  // namespace engine

class LevelEditor {
public:
    static constexpr float DEFAULT_GRID = 0.5f;
    // What the palette offers beside the content's templates: a box wall.
    static constexpr const char* WALL = "Wall";

    // Edits `sceneFile`, read from disk when `text` is empty (a missing file is a new level,
    // begun from NewLevelText). The shared content's faults throw engine::ContentError; a scene
    // file that can't be read throws std::runtime_error.
    LevelEditor(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile);

    // A level to begin from: the managers, the camera, the screens, the player on a floor and
    // the exit door.
    static const char* NewLevelText();
    // The first "scenes/new-level.json", "scenes/new-level-2.json"... of the folder that is free.
    static std::filesystem::path FreeNewLevelFile(const std::filesystem::path& contentFolder);

    EditorDocument& Document() { return _document; }
    const EditorDocument& Document() const { return _document; }
    EditedScene& Scene() { return *_scene; }
    // The window's title: the file's name, with " *" while there are unsaved changes.
    std::string Title() const;
    const std::string& Problem() const { return _problem; }
    // What the last change or refusal said, for the status line.
    const std::string& Status() const { return _status; }
    // What the status line says of something done beside the editor (a file that couldn't be opened).
    void Tell(std::string status) { _status = std::move(status); }

    // The selected object's path; empty when nothing is selected.
    const std::string& Selected() const { return _selected; }
    engine::SceneObject* SelectedObject();
    bool Select(const std::string& path);
    // Selects what the ray hits (the entry that made it); nothing selected when it hits nothing.
    bool SelectAt(const engine::ScreenRay& ray);

    bool SnapToGrid() const { return _snap; }
    void SetSnapToGrid(bool snap) { _snap = snap; }
    float Grid() const { return _grid; }
    void SetGrid(float grid) {
        if (grid > 0.0f) _grid = grid;
    }
    // `value` on the grid when snapping is on; as it is otherwise.
    engine::Vec3 Snapped(engine::Vec3 value) const;

    // Each is one change, undone by one Undo. False (with Problem()) when refused.
    bool Move(const std::string& path, engine::Vec3 position);
    bool Resize(const std::string& path, engine::Vec3 scale);
    bool Rotate(const std::string& path, engine::Vec3 degrees);
    bool Rename(const std::string& path, const std::string& name);
    bool Duplicate(const std::string& path);
    bool Delete(const std::string& path);
    bool Reparent(const std::string& path, const std::string& parentPath);
    // A template of the palette (or WALL) at `position`; the new object is selected.
    bool Place(const std::string& templateName, engine::Vec3 position);
    bool SetField(const std::string& path, std::size_t componentIndex, const std::string& field, const std::string& value);
    // The enemy's own operations, shared with the content tool; the new object is selected.
    bool AddPatrolPoint(const std::string& enemyPath);
    bool AddDetectionArea(const std::string& enemyPath);
    bool RemovePatrolPoint(const std::string& enemyPath, const std::string& pointPath);
    bool RemoveDetectionArea(const std::string& enemyPath, const std::string& areaPath);

    // Another level's text in place of this one's (a file opened from outside), as one change
    // named after `from`: undone by one Undo, saved to this document's file. Read and checked as
    // any change is; a text that does not read is taken all the same, its faults marked.
    void Replace(std::string text, const std::string& from);

    bool Undo();
    bool Redo();
    bool Save(engine::IFileSystem& files);

    // The palette: the templates a designer places (enemies, the exit door, camera switch
    // zones), then WALL.
    std::vector<std::string> Palette();

private:
    template <class Edit>
    bool Change(const std::string& what, Edit&& edit);
    bool AddToEnemy(int kind, const std::string& enemyPath);
    void ReadAgain();

    EditorDocument _document;
    std::unique_ptr<EditedScene> _scene;
    std::string _selected;
    std::string _problem;
    std::string _status;
    float _grid = DEFAULT_GRID;
    bool _snap = true;
};
