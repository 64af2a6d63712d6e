/*
 * Turns the document's text into a live scene and keeps, beside it, maps from objects and
 * components to JSON Pointers in that text. A successful Read replaces scene, maps and findings
 * together; a failed one replaces just the findings and the sound flag. The queries then work by
 * comparing pointers: the objects of a template's copy share their instance's pointer, which is
 * how a copy's root is told from its inner objects.
 */
#include "editor/EditedScene.h"

#include <stdexcept>

#include "engine/content/ContentBuild.h"
#include "engine/content/ContentError.h"
#include "engine/content/StrictJson.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

EditedScene::EditedScene(const std::filesystem::path& contentFolder)
    : _contentFolder(contentFolder), _engine(std::make_unique<engine::Engine>()), _scene(std::make_unique<engine::Scene>("Edited")) {
    const engine::EngineContext::Scope entered(_engine->Context());
    engine::ContentBuild::OfNoScene(contentFolder).ReadShared(*_engine);
}

EditedScene::~EditedScene() {
    // The scene is dropped by hand while the editor's context is entered; left to the members' own
    // destruction, it would go after this scope had ended.
    const engine::EngineContext::Scope entered(_engine->Context());
    _scene.reset();
}

bool EditedScene::Read(const std::filesystem::path& file, const std::string& text) {
    const engine::EngineContext::Scope entered(_engine->Context());
    // The text is read into a fresh scene, so a fault halfway leaves the one on show untouched.
    auto scene = std::make_unique<engine::Scene>(file.stem().string());
    engine::SceneFileReader::ComponentPaths paths;
    _findings.clear();
    try {
        engine::ContentBuild::ReadScene({file.stem().string(), file, text}, *scene, *_engine, &paths);
        // Locate's result is assigned inside the try: if parsing or locating throws, the old
        // locations stay and still match the old scene, whose objects are their keys.
        _locations = engine::SceneObjectLocator::Locate(engine::StrictJson::Parse(text, file.string()), *scene);
    } catch (const engine::ContentError& e) {
        for (const engine::ContentFault& fault : e.Faults()) {
            _findings.push_back({Finding::Kind::Error, fault.file, fault.pointer, fault.problem, fault.line, fault.column});
        }
        _sound = false;
        return false;
    }
    // The check needs the paths, so they are moved into the member only after it.
    _findings = engine::ContentValidator::CheckEdits(*scene, file.string(), text, paths);
    _componentPaths = std::move(paths);
    _scene = std::move(scene);
    _sound = true;
    return true;
}

std::vector<const EditedScene::Finding*> EditedScene::FindingsOf(const engine::SceneObject& object) const {
    // A finding belongs to the entry whose pointer is the longest that starts it.
    const std::string& own = PointerOf(object);
    std::vector<const Finding*> found;
    for (const Finding& finding : _findings) {
        // The character after the pointer must be a slash or the end: "/objects/1" starts
        // "/objects/1/name" but not "/objects/10/name".
        auto starts = [&](const std::string& pointer) {
            return finding.jsonPath.compare(0, pointer.size(), pointer) == 0 &&
                   (finding.jsonPath.size() == pointer.size() || finding.jsonPath[pointer.size()] == '/');
        };
        if (!starts(own)) continue;
        bool deeper = false;
        for (const auto& [other, location] : _locations) {
            // Equal pointers are no deeper, so objects sharing an instance's entry do not take its
            // findings from each other. A finding at "/objects/1/children/0/name" is left out for
            // "/objects/1" when an object has the entry "/objects/1/children/0".
            if (location.pointer.size() > own.size() && starts(location.pointer)) deeper = true;
        }
        if (!deeper) found.push_back(&finding);
    }
    return found;
}

engine::SceneObject& EditedScene::EntryObject(engine::SceneObject& object) const {
    engine::SceneObject* entry = &object;
    // Climbs while the parent has the same pointer; the last object reached is the root of the
    // copy, or the object itself when it has an entry of its own.
    const std::string& pointer = PointerOf(object);
    while (entry->ParentObject() && PointerOf(*entry->ParentObject()) == pointer) entry = entry->ParentObject();
    return *entry;
}

const std::string& EditedScene::PointerOf(const engine::SceneObject& object) const {
    // The key is the object's address, so a reference kept from before a successful Read must not
    // be passed in: that scene is gone.
    const auto found = _locations.find(&object);
    if (found == _locations.end()) throw std::logic_error("\"" + object.GetTransform().Path() + "\" is not of the edited scene");
    return found->second.pointer;
}

std::string EditedScene::InstanceOf(const engine::SceneObject& object) const {
    const auto found = _locations.find(&object);
    if (found == _locations.end() || found->second.instanceOf.empty()) return {};
    const engine::SceneObject* parent = object.ParentObject();
    // A parent with the same pointer means the object lies inside the copy and is not its root.
    if (parent && PointerOf(*parent) == found->second.pointer) return {};
    return found->second.instanceOf;
}

const std::string& EditedScene::PointerOf(const engine::Component& component) const {
    const auto found = _componentPaths.find(&component);
    if (found == _componentPaths.end()) throw std::logic_error("a component that is not of the edited scene");
    return found->second;
}

std::vector<std::string> EditedScene::TemplateNames() const {
    std::vector<std::string> names;
    for (const engine::SceneObject* root : _engine->Templates().RootObjects()) names.push_back(root->Name());
    return names;
}
