/*
 * Carries out editing commands by producing a new version of the scene file's whole text and then
 * reading the scene back from it. A command wraps a SceneEdits or EnemyEdit call in a lambda and
 * hands it to Change, which refuses it, or stores the result in the document under the command's
 * name and calls ReadAgain. Undo, Redo and Replace swap the text without Change but finish with
 * the same ReadAgain. The selection is kept as a path rather than a pointer, so it can be looked
 * up again after each read.
 */
#include "editor/LevelEditor.h"

#include <cmath>
#include <stdexcept>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/CameraSwitchZone.h"
#include "Ingame/ExitDoor.h"
#include "content-tool/EnemyEdit.h"
#include "content-tool/ContentTool.h"
#include "editor/ObjectPicker.h"
#include "editor/SceneEdits.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/TextFile.h"

namespace {

// What the editor opens: the file's text, or a new level's where there is no file yet.
EditorDocument Open(const std::filesystem::path& sceneFile) {
    std::error_code ec;
    // The last argument tells the document whether its text came from the file: false here, true
    // for the text read below.
    if (!std::filesystem::exists(sceneFile, ec)) return EditorDocument(sceneFile, LevelEditor::NewLevelText(), false);
    std::string text, error;
    if (!engine::TextFile::Read(sceneFile, text, error))
        throw std::runtime_error("can't read the scene \"" + sceneFile.string() + "\": " + error);
    return EditorDocument(sceneFile, std::move(text), true);
}

// What a designer places in a level: the enemies, the exit door, camera switch zones. The rest of
// the templates are the level's fixtures (managers, screens, the player), placed once by the new
// level, or made by the game as it plays (bullets, effects).
bool Placeable(const engine::SceneObject& root) {
    // Judged by the components found on the root or below it, not by name, so a new template
    // carrying one of these shows up in the palette without a change here.
    return root.GetComponentInChildren<Ingame::AI::AiBehaviourController>(true) || root.GetComponentInChildren<Ingame::ExitDoor>(true) ||
           root.GetComponentInChildren<Ingame::CameraSwitchZone>(true);
}

}  // namespace

// The instances are templates that the shared content has to provide; only the floor is spelled
// out. Its box is 1 high and centred at y -0.5, so its top lies at y 0, where the exit door
// stands, and its width of 22 spans x -11 to 11, under both the player at -8 and the door at 8.
const char* LevelEditor::NewLevelText() {
    return R"({
  "objects": [
    { "instance": "Managers" },
    { "instance": "Camera Rig", "position": [0, 4.2, -15] },
    { "instance": "Post Processing" },
    { "instance": "Level Transition" },
    { "instance": "HUD" },
    { "instance": "End Screens", "overrides": [
        { "type": "Ingame.UI.UiAfterLevelMenu", "uiLevelTransition": "Level Transition" } ] },
    { "instance": "Player", "position": [-8, 0.5, 0] },
    { "name": "Floor", "position": [0, -0.5, 0], "scale": [22, 1, 4], "components": [
        { "type": "Engine.Render.MeshRenderer", "mesh": "Box", "material": "Floor" },
        { "type": "Engine.Physics.BoxCollider", "size": [1, 1, 1] } ] },
    { "instance": "Exit Door", "position": [8, 0, 0] }
  ]
}
)";
}

// Numbering starts at 2 because the plain name counts as the first: with new-level.json and
// new-level-2.json present the loop stops at new-level-3.json. Nothing is created here, so until a
// file is saved under that name a second call gives the same answer.
std::filesystem::path LevelEditor::FreeNewLevelFile(const std::filesystem::path& contentFolder) {
    std::error_code ec;
    std::filesystem::path file = contentFolder / "scenes" / "new-level.json";
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = contentFolder / "scenes" / ("new-level-" + std::to_string(n) + ".json");
    return file;
}

LevelEditor::LevelEditor(const std::filesystem::path& contentFolder, const std::filesystem::path& sceneFile)
    : _document(Open(sceneFile)), _scene(std::make_unique<EditedScene>(contentFolder)) {
    ReadAgain();
}

// Has to follow any change of the document's text, because the edits find their places in the text
// through this scene. A selection whose path no longer finds an object is dropped; one that still
// does is kept.
void LevelEditor::ReadAgain() {
    _scene->Read(_document.File(), _document.Text());
    if (!_selected.empty() && !_scene->Scene().Find(_selected)) _selected.clear();
}

std::string LevelEditor::Title() const {
    return _document.File().filename().string() + (_document.Unsaved() ? " *" : "") + " - Riposte level editor";
}

// Looked up on each call, so that no object pointer is held across a ReadAgain.
engine::SceneObject* LevelEditor::SelectedObject() { return _selected.empty() ? nullptr : _scene->Scene().Find(_selected); }

// An empty path deselects and counts as success; an unknown path returns false and leaves the
// selection as it was.
bool LevelEditor::Select(const std::string& path) {
    if (path.empty()) {
        _selected.clear();
        return true;
    }
    if (!_scene->Scene().Find(path)) return false;
    _selected = path;
    return true;
}

// Unlike Select with an unknown path, a miss clears the selection. A hit is first turned into the
// object of its scene entry, since that is what the text can edit.
bool LevelEditor::SelectAt(const engine::ScreenRay& ray) {
    engine::SceneObject* hit = ObjectPicker::Pick(_scene->Scene(), ray);
    _selected = hit ? _scene->EntryObject(*hit).GetTransform().Path() : std::string();
    return hit != nullptr;
}

engine::Vec3 LevelEditor::Snapped(engine::Vec3 value) const {
    if (!_snap) return value;
    // Rounds to the nearest multiple, halves away from zero: on a grid of 0.5, 1.3 becomes 1.5 and
    // -0.25 becomes -0.5. SetGrid ignores sizes that aren't positive, so the division is never by
    // zero. Move and Place use positions as given, so a caller wanting the grid snaps them first.
    auto snap = [this](float v) { return std::round(v / _grid) * _grid; };
    return {snap(value.x), snap(value.y), snap(value.z)};
}

// The shared path of the editing commands. `edit` returns the complete new text and must not touch
// the document itself, so that an exception from it leaves text, history and selection unchanged.
// `what` names the change in the history and begins the status line.
template <class Edit>
bool LevelEditor::Change(const std::string& what, Edit&& edit) {
    _problem.clear();
    if (!_scene->Sound()) {
        // The scene's places in the text are of the last text that read: an edit could land anywhere.
        _problem = "the level does not read (" + _scene->Findings().front().Text() + "): undo, or fix the file";
        _status = _problem;
        return false;
    }
    std::string text;
    // Edits refuse by throwing; the exception's message becomes the reason shown after "can't
    // ...".
    try {
        text = edit();
    } catch (const std::exception& e) {
        _problem = "can't " + what + ": " + e.what();
        _status = _problem;
        return false;
    }
    // An edit that yields no change is not a refusal: the scene is still current, so it isn't read
    // again, and the caller gets true.
    if (!_document.Change(std::move(text), what)) {
        _status = what + ": nothing changed";
        return true;
    }
    // The new text stays even when it no longer reads. Further edits are then refused by the check
    // above until an undo, a redo or Replace brings a text that does.
    ReadAgain();
    _status = what + (_scene->Sound() ? "" : " - the level no longer reads: " + _scene->Findings().front().Text());
    return true;
}

// Bypasses Change on purpose of its check: a level that does not read can still be replaced, since
// the new text doesn't depend on places in the old one.
void LevelEditor::Replace(std::string text, const std::string& from) {
    _problem.clear();
    const std::string what = "open " + from;
    if (!_document.Change(std::move(text), what)) {
        _status = what + ": nothing changed";
        return;
    }
    _selected.clear();  // a path of the level before names nothing of this one's, or another thing
    ReadAgain();
    _status = what + (_scene->Sound() ? "" : " - the level does not read: " + _scene->Findings().front().Text());
}

bool LevelEditor::Move(const std::string& path, engine::Vec3 position) {
    return Change("move " + path, [&] { return SceneEdits::SetPose(_document.Text(), *_scene, path, "position", position); });
}

bool LevelEditor::Resize(const std::string& path, engine::Vec3 scale) {
    return Change("resize " + path, [&] { return SceneEdits::SetPose(_document.Text(), *_scene, path, "scale", scale); });
}

bool LevelEditor::Rotate(const std::string& path, engine::Vec3 degrees) {
    return Change("rotate " + path, [&] { return SceneEdits::SetPose(_document.Text(), *_scene, path, "rotation", degrees); });
}

// The new path is the old one with its last part exchanged: "Room/Door" renamed to "Gate" gives
// "Room/Gate", and a root becomes just the name. It is worked out inside the edit, before
// ReadAgain can clear the selection, which `path` may refer to.
bool LevelEditor::Rename(const std::string& path, const std::string& name) {
    std::string renamed;
    const bool done = Change("rename " + path, [&] {
        std::string text = SceneEdits::Rename(_document.Text(), *_scene, path, name);
        const std::size_t slash = path.rfind('/');
        renamed = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + name;
        return text;
    });
    if (done) Select(renamed);
    return done;
}

bool LevelEditor::Duplicate(const std::string& path) {
    std::string made;
    const bool done = Change("duplicate " + path, [&] { return SceneEdits::Duplicate(_document.Text(), *_scene, path, made); });
    // Selecting has to wait until Change has read the new text, as the copy isn't in the scene
    // before that.
    if (done) Select(made);
    return done;
}

bool LevelEditor::Delete(const std::string& path) {
    const bool done = Change("delete " + path, [&] { return SceneEdits::Delete(_document.Text(), *_scene, path); });
    // ReadAgain drops a path that finds nothing, but another object may still answer to the same
    // path; without this line the selection would pass to it.
    if (done && _selected == path) _selected.clear();
    return done;
}

// An empty `parentPath` stands for the scene's root. The object's path changes with its parent, so
// the edit reports the new one in `made` for the selection.
bool LevelEditor::Reparent(const std::string& path, const std::string& parentPath) {
    std::string made;
    const bool done = Change("move " + path + " under " + (parentPath.empty() ? std::string("the scene") : parentPath),
                             [&] { return SceneEdits::Reparent(_document.Text(), *_scene, path, parentPath, made); });
    if (done) Select(made);
    return done;
}

bool LevelEditor::Place(const std::string& templateName, engine::Vec3 position) {
    std::string made;
    const bool done = Change("place " + templateName, [&] {
        // WALL is no template of the content, so its name is tested first and built by its own
        // edit.
        return templateName == WALL ? SceneEdits::PlaceWall(_document.Text(), *_scene, position, made)
                                    : SceneEdits::PlaceTemplate(_document.Text(), *_scene, templateName, position, made);
    });
    if (done) Select(made);
    return done;
}

bool LevelEditor::SetField(const std::string& path, std::size_t componentIndex, const std::string& field, const std::string& value) {
    return Change("set " + field + " of " + path,
                  [&] { return SceneEdits::SetField(_document.Text(), *_scene, path, componentIndex, field, value); });
}

// The kind travels as an int because the header doesn't declare EnemyEdit; callers must pass a
// value of EnemyEdit::Kind.
bool LevelEditor::AddToEnemy(int kind, const std::string& enemyPath) {
    const auto enemyKind = static_cast<EnemyEdit::Kind>(kind);
    std::string made;
    const bool done = Change(
        std::string(enemyKind == EnemyEdit::Kind::PatrolPoint ? "add a patrol point to " : "add a detection area to ") + enemyPath, [&] {
            // Keeps the edited scene's engine context entered until the lambda returns, so it
            // covers the whole of EditText.
            const engine::EngineContext::Scope entered(_scene->GetEngine().Context());
            std::string edited;
            const EnemyEdit::Outcome outcome =
                EnemyEdit::EditText(enemyKind, _scene->GetEngine(), _document.File(), _document.Text(), enemyPath, edited);
            // EnemyEdit reports refusal by status; throwing turns it into the kind of refusal
            // Change handles, before `made` is set.
            if (outcome.status != ContentTool::OK) throw std::runtime_error(outcome.message);
            made = outcome.made;
            return edited;
        });
    if (done) Select(made);
    return done;
}

bool LevelEditor::AddPatrolPoint(const std::string& enemyPath) {
    return AddToEnemy(static_cast<int>(EnemyEdit::Kind::PatrolPoint), enemyPath);
}

bool LevelEditor::AddDetectionArea(const std::string& enemyPath) {
    return AddToEnemy(static_cast<int>(EnemyEdit::Kind::DetectionArea), enemyPath);
}

// Removal goes through SceneEdits; EnemyEdit only supplies which component type and which of its
// list fields hold the point.
bool LevelEditor::RemovePatrolPoint(const std::string& enemyPath, const std::string& pointPath) {
    constexpr auto kind = EnemyEdit::Kind::PatrolPoint;
    return Change("remove the patrol point " + pointPath, [&] {
        return SceneEdits::RemoveListed(_document.Text(), *_scene, enemyPath, EnemyEdit::ComponentType(kind), EnemyEdit::ListField(kind),
                                        pointPath);
    });
}

bool LevelEditor::RemoveDetectionArea(const std::string& enemyPath, const std::string& areaPath) {
    constexpr auto kind = EnemyEdit::Kind::DetectionArea;
    return Change("remove the detection area " + areaPath, [&] {
        return SceneEdits::RemoveListed(_document.Text(), *_scene, enemyPath, EnemyEdit::ComponentType(kind), EnemyEdit::ListField(kind),
                                        areaPath);
    });
}

// An empty name from the document means there was nothing to undo, which is why changes need a
// name that isn't empty. The scene's soundness isn't asked, so this works as the way out of a text
// that does not read.
bool LevelEditor::Undo() {
    const std::string undone = _document.Undo();
    if (undone.empty()) return false;
    ReadAgain();
    _status = "undid " + undone;
    return true;
}

bool LevelEditor::Redo() {
    const std::string redone = _document.Redo();
    if (redone.empty()) return false;
    ReadAgain();
    _status = "redid " + redone;
    return true;
}

// A level that does not read is saved all the same, with the fault in the status line. False may
// also mean the file was written but not flushed.
bool LevelEditor::Save(engine::IFileSystem& files) {
    std::string error;
    _problem.clear();
    if (!_document.Save(files, error)) {
        // Written but not flushed to the disk is written all the same: the document says saved.
        _problem = (_document.Unsaved() ? "can't save \"" + _document.File().string() + "\": "
                                        : "saved \"" + _document.File().string() + "\", but it may not survive a power cut: ") +
                   error;
        _status = _problem;
        return false;
    }
    _status =
        "saved " + _document.File().string() + (_scene->Sound() ? "" : " (it does not read: " + _scene->Findings().front().Text() + ")");
    return true;
}

// Only root templates are offered, by the names Place accepts.
std::vector<std::string> LevelEditor::Palette() {
    std::vector<std::string> palette;
    for (const engine::SceneObject* root : _scene->GetEngine().Templates().RootObjects()) {
        if (Placeable(*root)) palette.push_back(root->Name());
    }
    palette.push_back(WALL);
    return palette;
}
