#pragma once
// The scene that the document's text makes, read in an engine of the editor's own (its own
// context: a level being played beside it never sees it) with the content folder's shared
// templates and assets, and where in the text each object and component is. Read again after
// every change; it is also the checker: a text that does not read keeps the last scene that did,
// and both kinds of finding (a fault of the read, an on-edit check) are kept with the objects and
// fields they name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentValidator.h"
#include "engine/content/SceneFileReader.h"
#include "engine/content/SceneObjectLocator.h"

namespace engine {
class Engine;
class Scene;
class SceneObject;
class Component;
}  // namespace engine

class EditedScene {
public:
    using Finding = engine::ContentValidator::Finding;

    // Reads the folder's shared content; a fault of it throws engine::ContentError.
    explicit EditedScene(const std::filesystem::path& contentFolder);
    ~EditedScene();
    EditedScene(const EditedScene&) = delete;
    EditedScene& operator=(const EditedScene&) = delete;

    // Reads `text` of `file`; true when it reads (the scene is then the text's).
    bool Read(const std::filesystem::path& file, const std::string& text);

    // Whether the last text read; its findings (faults, warnings) either way.
    bool Sound() const { return _sound; }
    const std::vector<Finding>& Findings() const { return _findings; }
    // The findings at the entry of `object` (the instance's for an object of a template's copy),
    // not at the entry of one of its children.
    std::vector<const Finding*> FindingsOf(const engine::SceneObject& object) const;

    engine::Engine& GetEngine() { return *_engine; }
    engine::Scene& Scene() { return *_scene; }
    const std::filesystem::path& ContentFolder() const { return _contentFolder; }

    // The object whose entry of the file made `object`: itself, or the root of the template's copy
    // it lies in. What a click selects, since only entries can be edited.
    engine::SceneObject& EntryObject(engine::SceneObject& object) const;
    // The JSON Pointer of an object's entry ("/objects/2/children/0"); the instance's for a copy.
    const std::string& PointerOf(const engine::SceneObject& object) const;
    // The template `object` is a copy of the root of ("" when it is not an instance's root).
    std::string InstanceOf(const engine::SceneObject& object) const;
    // Where a component's fields are written: its entry, an override of its instance, or the
    // instance itself when no override sets it yet.
    const std::string& PointerOf(const engine::Component& component) const;
    // The templates of the shared content, by name.
    std::vector<std::string> TemplateNames() const;

private:
    std::filesystem::path _contentFolder;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::Scene> _scene;
    engine::SceneObjectLocator::Locations _locations;
    engine::SceneFileReader::ComponentPaths _componentPaths;
    std::vector<Finding> _findings;
    bool _sound = false;
};
