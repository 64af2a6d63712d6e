#pragma once
// What a read of a content file left out for the faults it met: objects, components and instances
// it did not build, declarations it refused, fields it did not set. A later step that finds
// something missing asks here first: when a gap explains it, the fault is the one reported at
// the gap already, and the step says nothing more (FaultRecorded).
#include <set>
#include <string>
#include <utility>

namespace engine {

class Component;
class SceneObject;

class ReadGaps {
public:
    // Paths are object paths in a tree: the scene's (`tree` null) or a template's (its root, the
    // path starting with the template's name), as references within a file name them.

    // Nothing was built at `path`, or not all of what lies at and below it.
    void MarkMissing(const SceneObject* tree, const std::string& path) { _missing.emplace(tree, path); }
    // Whether `path` lies at or below a gap.
    bool IsMissing(const SceneObject* tree, const std::string& path) const;

    // A template of this file with a fault anywhere in it: its instances are not held to what the
    // fault may have left unset.
    void MarkFaulty(const SceneObject* templateRoot) { _faultyTemplates.insert(templateRoot); }
    bool IsFaulty(const SceneObject* templateRoot) const { return _faultyTemplates.contains(templateRoot); }
    // A template or data asset of this name was declared here but refused.
    void MarkRefusedTemplate(const std::string& name) { _refusedTemplates.insert(name); }
    void MarkRefusedAsset(const std::string& name) { _refusedAssets.insert(name); }
    bool IsRefusedTemplate(const std::string& name) const { return _refusedTemplates.contains(name); }
    bool IsRefusedAsset(const std::string& name) const { return _refusedAssets.contains(name); }
    const std::set<std::string>& RefusedTemplates() const { return _refusedTemplates; }
    const std::set<std::string>& RefusedAssets() const { return _refusedAssets; }

    // A field of the component was refused (or an override meant for it): what it sets is unknown.
    void MarkFieldsRefused(const Component& component) { _fieldsRefused.insert(&component); }
    bool FieldsRefused(const Component& component) const { return _fieldsRefused.contains(&component); }

    // An object, a component or an instance of the scene was not built.
    void MarkPartsMissing() { _partsMissing = true; }
    bool PartsMissing() const { return _partsMissing; }

private:
    std::set<std::pair<const SceneObject*, std::string>> _missing;
    std::set<const SceneObject*> _faultyTemplates;
    std::set<std::string> _refusedTemplates;
    std::set<std::string> _refusedAssets;
    std::set<const Component*> _fieldsRefused;
    bool _partsMissing = false;
};

}  // namespace engine
