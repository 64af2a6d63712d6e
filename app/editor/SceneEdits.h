#pragma once
// The editor's changes, each made on the document's text by the layout-keeping rewriter: the
// bytes of the entries it touches change, and nothing else of the file. Each takes the text and
// the scene it made (for where the objects are in it) and gives the new text; a change that
// can't be made throws std::runtime_error with the reason, and the text is left as it was.
//
// Objects are named by their paths in the scene ("Room/Left Wall"). An object of a template's
// copy is edited through its instance's entry: its pose is the instance's, its fields go to an
// override of the instance (added when none sets that component yet), as the content format
// writes them.
#include <string>

#include "engine/core/MathTypes.h"

class EditedScene;

class SceneEdits {
public:
    // "position", "rotation" (degrees) or "scale" of the object's entry.
    static std::string SetPose(const std::string& text, EditedScene& scene, const std::string& path, const char* member,
                               engine::Vec3 value);
    // Rename and Reparent also write every reference of the file to the object, or to what lies
    // under it, with its new path.
    static std::string Rename(const std::string& text, EditedScene& scene, const std::string& path, const std::string& name);
    // A copy of the entry beside it, named apart ("Left Wall 2"); `made` is the copy's path.
    static std::string Duplicate(const std::string& text, EditedScene& scene, const std::string& path, std::string& made);
    static std::string Delete(const std::string& text, EditedScene& scene, const std::string& path);
    // Moves the entry under `parentPath` ("" for the scene's root), where it stays in the level:
    // its position is written anew under the new parent (its rotation and scale are kept as written).
    static std::string Reparent(const std::string& text, EditedScene& scene, const std::string& path, const std::string& parentPath,
                                std::string& made);
    // An instance of the template at `position`, at the end of the scene's objects.
    static std::string PlaceTemplate(const std::string& text, EditedScene& scene, const std::string& templateName, engine::Vec3 position,
                                     std::string& made);
    // A plain box wall (a mesh and a box collider), as the levels build their rooms.
    static std::string PlaceWall(const std::string& text, EditedScene& scene, engine::Vec3 position, std::string& made);
    // Sets the field of the object's `componentIndex`-th component to `value` (JSON text).
    static std::string SetField(const std::string& text, EditedScene& scene, const std::string& path, std::size_t componentIndex,
                                const std::string& field, const std::string& value);
    // Takes `listedPath` out of the list `field` of the component (a patrol route, detection
    // areas) and deletes the object it names.
    static std::string RemoveListed(const std::string& text, EditedScene& scene, const std::string& path, const char* componentType,
                                    const char* field, const std::string& listedPath);

    // [x, y, z] as a content file writes it: each the shortest decimal of its float.
    static std::string VectorText(engine::Vec3 value);
};
