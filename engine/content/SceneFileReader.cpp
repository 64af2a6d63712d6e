#include "engine/content/SceneFileReader.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/content/FaultyContent.h"
#include "engine/content/LayerNameTable.h"
#include "engine/content/PlainValueReader.h"
#include "engine/content/ReadFaults.h"
#include "engine/content/ReadGaps.h"
#include "engine/content/SceneChecks.h"
#include "engine/content/StrictJson.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldRecord.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/ObjectCopy.h"
#include "engine/core/internal/SceneLifecycle.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using content_text::KindOf;
using content_text::PointerStep;
using content_text::Quote;

// One file's worth of reading. Everything is built in staging areas first. A fault is recorded and
// the read goes on with what does not depend on it, so that one read reports every fault of the
// file; a file with any fault hands nothing over.
class Reader {
public:
    // A root is level 1, so a chain of 256 nested objects is read and the 257th fails.
    static constexpr int MAX_OBJECT_DEPTH = 256;

    Reader(std::string file, Engine& engine, const SceneFileReader::Options& options)
        : _file(file), _engine(engine), _options(options), _faults(file), _layers(file), _values(std::move(file)) {}

    void Read(std::string_view text, Scene& target) {
        const Json document = Parse(text);
        if (!document.is_object()) {
            _faults.Add(ContentError(_file, "", "expected an object, got " + KindOf(document)));
            _declarationsUnknown = true;
            Refuse(text);
        }
        for (const auto& [key, value] : document.items()) {
            if (key == StrictJson::SCHEMA_KEY) {
                _faults.Attempt([&] { StrictJson::IsSchemaEntry(key, value, _file); });
                continue;
            }
            if (key != "layers" && key != "assets" && key != "templates" && key != "objects") {
                _faults.Add(ContentError(_file, PointerStep(key), "unknown entry (expected layers, assets, templates or objects)"));
            }
        }
        if (document.contains("layers")) _layers.Read(document["layers"], "/layers", _faults);
        if (document.contains("assets")) ReadAssets(document["assets"], "/assets");
        if (document.contains("templates")) ReadObjects(document["templates"], "/templates", _templates, true);
        // The templates are finished before any object of this file copies one.
        ApplyPendingFields();
        ReadAssetFiles();
        if (document.contains("objects")) {
            if (_options.placesObjects) {
                ReadObjects(document["objects"], "/objects", _objects, false);
            } else {
                _faults.Add(ContentError(_file, "/objects", "a shared file places no objects (scenes do)"));
            }
        }
        ApplyPendingFields();
        SceneChecks::Gaps gaps{[this](const Component& c) { return _gaps.FieldsRefused(c); }, _gaps.PartsMissing()};
        SceneChecks::Run(
            _objects, _file, [this](const Component& c) { return PathOf(c); }, gaps, _faults);
        if (!_faults.Empty()) Refuse(text);

        // Sound: hand everything over. Declarations of stored names were checked and are dropped
        // with the reader: holders of the stored ones, in earlier scenes and in stored templates,
        // keep them.
        _layers.Apply();
        for (auto& [name, asset] : _assets) {
            if (!_engine.Assets().Find(name)) _engine.Assets().Add(std::move(asset));
        }
        SceneLifecycle::AdoptObjects(_engine.Templates(), _templates);
        SceneLifecycle::AdoptObjects(target, _objects);
    }

    // Not those of declarations dropped for stored templates: they are freed with the reader.
    void TakePaths(SceneFileReader::ComponentPaths& paths) {
        // The empty path marks these components for the loop below to skip. It can't clash with a
        // recorded one, since those start with "/objects" or "/templates".
        for (SceneObject* dropped : _storedAgain.RootObjects()) RecordPaths(*dropped, "");
        for (auto& [component, path] : _componentPaths) {
            // Entries are added to what the caller's map already holds; it isn't cleared.
            if (!path.empty()) paths[component] = std::move(path);
        }
    }

private:
    struct PendingFields {
        Object* object;
        const TypeInfo* type;
        const Json* json;
        std::string path;
        bool inTemplate;
        SceneObject* treeRoot;    // references resolve from the roots of this tree first
        bool isOverride = false;  // an instance's override: its "object" entry is no field
    };

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const { throw ContentError(_file, path, problem); }

    Json Parse(std::string_view text) {
        try {
            return StrictJson::Parse(text, _file);
        } catch (const ContentError&) {
            if (_options.faulty) _options.faulty->AddUnread(_file);
            throw;
        }
    }

    // Throws every fault recorded, after telling a later file's check what this file declares:
    // nothing of it is stored, and a use of it is no fault of the file that uses it.
    [[noreturn]] void Refuse(std::string_view text) {
        if (FaultyContent* faulty = _options.faulty) {
            if (_declarationsUnknown) faulty->AddUnread(_file);
            for (SceneObject* declared : _templates.RootObjects()) faulty->Add(FaultyContent::Kind::Template, declared->Name(), _file);
            for (const std::string& name : _gaps.RefusedTemplates()) faulty->Add(FaultyContent::Kind::Template, name, _file);
            for (const auto& [name, asset] : _assets) {
                if (!_engine.Assets().Find(name)) faulty->Add(FaultyContent::Kind::Asset, name, _file);
            }
            for (const std::string& name : _gaps.RefusedAssets()) faulty->Add(FaultyContent::Kind::Asset, name, _file);
        }
        _faults.Throw(text);
    }

    const Json& Expect(const Json& v, bool ok, const std::string& path, const std::string& what) const {
        return _values.Expect(v, ok, path, what);
    }
    Vec3 ReadVec3(const Json& v, const std::string& path) const { return _values.ReadVec3(v, path); }

    std::string PathOf(const Component& component) const {
        const auto found = _componentPaths.find(&component);
        return found == _componentPaths.end() ? "" : found->second;
    }

    // `name` names no template stored or read here: a fault, unless a fault reported already
    // explains it.
    [[noreturn]] void NoTemplate(const std::string& name, const std::string& path) {
        if (_gaps.IsRefusedTemplate(name)) throw FaultRecorded{};
        Unchecked(FaultyContent::Kind::Template, name, "the template " + Quote(name), path);
        Fail(path, "no template is named " + Quote(name));
    }
    [[noreturn]] void NoAsset(const std::string& name, const std::string& path) {
        if (_gaps.IsRefusedAsset(name)) throw FaultRecorded{};
        Unchecked(FaultyContent::Kind::Asset, name, "the data asset " + Quote(name), path);
        Fail(path, "no data asset is named " + Quote(name));
    }
    // A name that another file's fault left out: its use is said once for that file.
    void Unchecked(FaultyContent::Kind kind, const std::string& name, const std::string& what, const std::string& path) {
        if (!_options.faulty) return;
        if (const std::string* file = _options.faulty->FileOf(kind, name)) {
            _faults.AddUnchecked(path, what, *file, true);
            throw FaultRecorded{};
        }
        if (const std::string* file = _options.faulty->FirstUnread()) {
            _faults.AddUnchecked(path, what, *file, false);
            throw FaultRecorded{};
        }
    }

    void ReadAssets(const Json& assets, const std::string& path) {
        if (!assets.is_array()) {
            _faults.Attempt([&] { Expect(assets, false, path, "a list of data assets"); });
            _declarationsUnknown = true;
            return;
        }
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const Json& entry = assets[i];
            const std::string itemPath = path + "/" + std::to_string(i);
            const bool read = _faults.Attempt([&] { ReadAsset(entry, itemPath); });
            if (!read && entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
                const std::string name = entry["name"].get<std::string>();
                if (!_assets.contains(name)) _gaps.MarkRefusedAsset(name);
            }
        }
    }

    // The pictures and sounds the assets name, beside this file; in the order they were declared.
    // A file that can't be used is one more fault of this file.
    void ReadAssetFiles() {
        const std::filesystem::path folder = std::filesystem::path(_file).parent_path();
        for (const auto& [asset, path] : _assetPaths) {
            try {
                asset->ReadFiles(folder);
            } catch (const AssetFileError& e) {
                _faults.Add(ContentError(_file, path + PointerStep(e.Field()), e.what()));
            }
        }
    }

    void ReadAsset(const Json& entry, const std::string& itemPath) {
        Expect(entry, entry.is_object(), itemPath, "a data asset object");
        const TypeInfo* type = FindType(entry, itemPath, false);
        if (!entry.contains("name") || !entry["name"].is_string()) Fail(itemPath + "/name", "a data asset needs a name");
        const std::string name = entry["name"].get<std::string>();
        auto object = type->create();
        auto* asset = static_cast<DataAsset*>(object.release());
        asset->SetName(name);
        _pendingFields.push_back({asset, type, &entry, itemPath, false, nullptr});
        if (_assets.contains(name)) {
            // Its fields are still read, so that their faults are reported too.
            _secondAssets.push_back(std::unique_ptr<DataAsset>(asset));
            Fail(itemPath + "/name", "a second data asset is named " + Quote(name));
        }
        _assets[name] = std::unique_ptr<DataAsset>(asset);
        _assetPaths.emplace_back(asset, itemPath);
    }

    // `component` says which sort of type the place needs; a registered type of the other sort is
    // reported as unknown too.
    const TypeInfo* FindType(const Json& entry, const std::string& path, bool component) const {
        if (!entry.contains("type") || !entry["type"].is_string()) Fail(path + "/type", "expected a type name");
        const std::string name = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || type->isComponent != component) {
            Fail(path + "/type", std::string("unknown ") + (component ? "component" : "data asset") + " type " + Quote(name));
        }
        // Checked here so that callers can call create() without a test. Overrides pass through as
        // well, so a type that lacks it can't be overridden either, although an override creates
        // nothing.
        if (!type->create) Fail(path + "/type", "the type " + Quote(name) + " can't be created from content");
        return type;
    }

    void ReadObjects(const Json& list, const std::string& path, Scene& stage, bool templates) {
        if (!list.is_array()) {
            _faults.Attempt([&] { Expect(list, false, path, "a list of objects"); });
            if (templates) _declarationsUnknown = true;
            if (!templates) _gaps.MarkPartsMissing();
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string itemPath = path + "/" + std::to_string(i);
            Scene* into = &stage;
            if (templates && list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
                const std::string name = list[i]["name"].get<std::string>();
                if (FindRoot(_templates, name) || FindRoot(_storedAgain, name)) {
                    _faults.Add(ContentError(_file, itemPath + "/name", "a second template is named " + Quote(name)));
                    // Read all the same, so that its own faults are reported too; it is dropped.
                    into = &_storedAgain;
                }
                // A template already in the store (read with an earlier scene) is shared, not
                // rebuilt; its declaration here is still read, so that it is checked every time.
                if (FindRoot(_engine.Templates(), name)) into = &_storedAgain;
            }
            ReadObject(list[i], itemPath, *into, nullptr, templates, nullptr);
        }
    }

    // Something that would lie at `name` under `parent` was not built.
    void Missing(Transform* parent, const std::optional<std::string>& name, bool inTemplate, SceneObject* treeRoot) {
        if (inTemplate && !treeRoot) {
            if (name) _gaps.MarkRefusedTemplate(*name);
            return;
        }
        if (inTemplate) _gaps.MarkFaulty(treeRoot);
        if (!inTemplate) _gaps.MarkPartsMissing();
        const std::string parentPath = parent ? parent->Path() : "";
        // Without a name, whatever lies under the parent may be what is missing.
        if (!name && parentPath.empty()) return;
        const std::string path = !name ? parentPath : parentPath.empty() ? *name : parentPath + "/" + *name;
        _gaps.MarkMissing(inTemplate ? treeRoot : nullptr, path);
    }

    // The name an entry gives itself, if it gives a text.
    static std::optional<std::string> NameIn(const Json& o, const char* key = "name") {
        if (!o.is_object() || !o.contains(key) || !o[key].is_string()) return std::nullopt;
        return o[key].get<std::string>();
    }

    void ReadObject(const Json& o, const std::string& path, Scene& stage, Transform* parent, bool inTemplate, SceneObject* treeRoot,
                    int depth = 1) {
        SceneObject* object = nullptr;
        // MakeObject throws only while there is no object yet: a fault after that is recorded
        // where it is met.
        if (!_faults.Attempt([&] { object = &MakeObject(o, path, stage, parent, inTemplate, depth); })) {
            std::optional<std::string> name = NameIn(o);
            if (!name) name = NameIn(o, "instance");
            Missing(parent, name, inTemplate, treeRoot);
            return;
        }
        if (o.contains("instance")) return;  // an instance is finished by MakeObject
        if (!treeRoot) treeRoot = object;
        Transform& t = object->GetTransform();
        if (o.contains("components")) ReadComponents(o["components"], path + "/components", *object, inTemplate, treeRoot);
        if (o.contains("children")) {
            const Json& children = o["children"];
            if (!_faults.Attempt([&] { Expect(children, children.is_array(), path + "/children", "a list of objects"); })) {
                Missing(&t, std::nullopt, inTemplate, treeRoot);
                return;
            }
            for (std::size_t i = 0; i < children.size(); ++i) {
                ReadObject(children[i], path + "/children/" + std::to_string(i), stage, &t, inTemplate, treeRoot, depth + 1);
            }
        }
    }

    // The object of an entry, with its placement, or the copy an instance makes. A fault that
    // leaves no object throws.
    SceneObject& MakeObject(const Json& o, const std::string& path, Scene& stage, Transform* parent, bool inTemplate, int depth) {
        Expect(o, o.is_object(), path, "an object");
        // Reading recurses once per level: a bound keeps a hostile file from overflowing the stack.
        if (depth > MAX_OBJECT_DEPTH)
            Fail(path, "objects are nested too deeply (more than " + std::to_string(MAX_OBJECT_DEPTH) + " levels)");
        if (o.contains("instance")) {
            if (inTemplate) Fail(path + "/instance", "a template is not built of other templates; place instances in a scene's objects");
            SceneObject* copy = ReadInstance(o, path, stage, parent);
            if (!copy) throw FaultRecorded{};
            return *copy;
        }
        static const char* const KNOWN[] = {"name", "active", "layer", "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* k : KNOWN) known = known || key == k;
            if (!known) _faults.Add(ContentError(_file, path + PointerStep(key), "unknown entry of an object"));
        }
        if (!o.contains("name") || !o["name"].is_string()) Fail(path + "/name", "an object needs a name");
        SceneObject& object = stage.CreateObject(ObjectName(o["name"], path + "/name"), parent);
        ReadPlacement(o, path, object);
        return object;
    }

    void ReadComponents(const Json& components, const std::string& path, SceneObject& object, bool inTemplate, SceneObject* treeRoot) {
        if (!_faults.Attempt([&] { Expect(components, components.is_array(), path, "a list of components"); })) {
            Missing(object.GetTransform().Parent(), object.Name(), inTemplate, treeRoot);
            return;
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            const std::string cPath = path + "/" + std::to_string(i);
            const Json& c = components[i];
            Component* component = nullptr;
            const bool made = _faults.Attempt([&] {
                Expect(c, c.is_object(), cPath, "a component object");
                const TypeInfo* type = FindType(c, cPath, true);
                auto created = type->create();
                component = static_cast<Component*>(created.release());
                object.AddComponent(std::unique_ptr<Component>(component));
                _pendingFields.push_back({component, type, &c, cPath, inTemplate, treeRoot});
                _componentPaths[component] = cPath;
            });
            if (!made) {
                // What a reference to the object wants of it may be this component.
                Missing(object.GetTransform().Parent(), object.Name(), inTemplate, treeRoot);
                continue;
            }
            if (c.contains("enabled")) {
                _faults.Attempt([&] {
                    component->SetEnabled(Expect(c["enabled"], c["enabled"].is_boolean(), cPath + "/enabled", "true or false").get<bool>());
                });
            }
        }
    }

    // A name is one step of the object paths that references, overrides and scripts give: one
    // holding "/" could never be named by one.
    std::string ObjectName(const Json& v, const std::string& path) const {
        std::string name = Expect(v, v.is_string(), path, "a text").get<std::string>();
        if (name.find('/') != std::string::npos) {
            Fail(path, "an object's name can't hold \"/\", which parts the steps of an object path (" + Quote(name) + ")");
        }
        return name;
    }

    // The entries an object and an instance share: whether it is active, its layer and its pose.
    void ReadPlacement(const Json& o, const std::string& path, SceneObject& object) {
        if (o.contains("active")) {
            _faults.Attempt(
                [&] { object.SetActive(Expect(o["active"], o["active"].is_boolean(), path + "/active", "true or false").get<bool>()); });
        }
        if (o.contains("layer")) _faults.Attempt([&] { object.SetLayer(_layers.Resolve(o["layer"], path + "/layer")); });
        Transform& t = object.GetTransform();
        if (o.contains("position")) _faults.Attempt([&] { t.SetLocalPosition(ReadVec3(o["position"], path + "/position")); });
        if (o.contains("rotation")) _faults.Attempt([&] { t.SetLocalEulerAngles(ReadVec3(o["rotation"], path + "/rotation")); });
        if (o.contains("scale")) _faults.Attempt([&] { t.SetLocalScale(ReadVec3(o["scale"], path + "/scale")); });
    }

    // { "instance": "Player", "name": ..., <placement>, "overrides": [ { "object": "Body", "type": ..., <fields> } ] }
    // The copy; none when there is no template to copy (the fault is recorded).
    SceneObject* ReadInstance(const Json& o, const std::string& path, Scene& stage, Transform* parent) {
        static const char* const KNOWN[] = {"instance", "name", "active", "layer", "position", "rotation", "scale", "overrides"};
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* k : KNOWN) known = known || key == k;
            if (!known) _faults.Add(ContentError(_file, path + PointerStep(key), "unknown entry of an instance"));
        }
        std::string templateName;
        SceneObject* original = nullptr;
        const bool found = _faults.Attempt([&] {
            templateName = Expect(o["instance"], o["instance"].is_string(), path + "/instance", "a template name").get<std::string>();
            // The stored one first, as for template fields.
            original = FindRoot(_engine.Templates(), templateName);
            if (!original) original = FindRoot(_templates, templateName);
            if (!original) NoTemplate(templateName, path + "/instance");
        });
        if (!found) return nullptr;
        SceneObject& copy = ObjectCopy::Into(stage, *original, parent);
        if (o.contains("name")) _faults.Attempt([&] { copy.SetName(ObjectName(o["name"], path + "/name")); });
        ReadPlacement(o, path, copy);
        // A fault in a copied component is reported at the instance that placed it.
        RecordPaths(copy, path);
        // What a faulty template leaves unset, or lacks, is its own file's fault.
        const bool faultyOriginal = _gaps.IsFaulty(original);
        if (faultyOriginal) {
            Unjudged(copy);
            _gaps.MarkMissing(nullptr, copy.GetTransform().Path());
            _gaps.MarkPartsMissing();
        }
        if (!o.contains("overrides")) return &copy;
        const Json& overrides = o["overrides"];
        if (!_faults.Attempt([&] { Expect(overrides, overrides.is_array(), path + "/overrides", "a list of overrides"); })) {
            Unjudged(copy);
            return &copy;
        }
        for (std::size_t i = 0; i < overrides.size(); ++i) {
            const std::string oPath = path + "/overrides/" + std::to_string(i);
            if (!_faults.Attempt([&] { ReadOverride(overrides[i], oPath, copy, templateName, faultyOriginal); })) Unjudged(copy);
        }
        return &copy;
    }

    void ReadOverride(const Json& entry, const std::string& oPath, SceneObject& copy, const std::string& templateName,
                      bool faultyOriginal) {
        Expect(entry, entry.is_object(), oPath, "an override object");
        SceneObject* target = &copy;
        if (entry.contains("object")) {
            const std::string below =
                Expect(entry["object"], entry["object"].is_string(), oPath + "/object", "a path below the instance").get<std::string>();
            Transform* found = copy.GetTransform().Find(below);
            if (!found && faultyOriginal) throw FaultRecorded{};
            if (!found) Fail(oPath + "/object", "the template " + Quote(templateName) + " has no object at " + Quote(below));
            target = &found->GetSceneObject();
        }
        const TypeInfo* type = FindType(entry, oPath, true);
        Component* component = nullptr;
        for (const auto& c : target->Components()) {
            const Component& candidate = *c;  // typeid of a plain reference: nothing to evaluate twice
            if (!component && std::type_index(typeid(candidate)) == type->type) component = c.get();
        }
        if (!component && faultyOriginal) throw FaultRecorded{};
        if (!component) Fail(oPath + "/type", "the object " + Quote(target->Name()) + " of the template has no " + type->name);
        if (entry.contains("enabled")) {
            _faults.Attempt([&] {
                component->SetEnabled(
                    Expect(entry["enabled"], entry["enabled"].is_boolean(), oPath + "/enabled", "true or false").get<bool>());
            });
        }
        _pendingFields.push_back({component, type, &entry, oPath, false, nullptr, true});
        _componentPaths[component] = oPath;
    }

    // Every component of the copy: what a refused override or the template's fault left unset is
    // not blamed on the instance.
    void Unjudged(SceneObject& object) {
        for (const auto& c : object.Components()) _gaps.MarkFieldsRefused(*c);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Unjudged(object.ChildObject(i));
    }

    void RecordPaths(SceneObject& object, const std::string& path) {
        for (const auto& c : object.Components()) _componentPaths[c.get()] = path;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) RecordPaths(object.ChildObject(i), path);
    }

    // Compares the names of roots only, as a template is known by its root; gives null when there
    // is none.
    static SceneObject* FindRoot(const Scene& scene, const std::string& name) {
        for (SceneObject* root : scene.RootObjects()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }

    // "Root/Child" from `root`, whose own name starts the path.
    static SceneObject* FindInTree(SceneObject& root, const std::string& target) {
        if (target == root.Name()) return &root;
        // The slash is part of the test so that "Player2/Body" isn't taken for a path under
        // "Player".
        if (!target.starts_with(root.Name() + "/")) return nullptr;
        // For the root "Player" and the target "Player/Body/Hand", substr(7) leaves "Body/Hand"
        // for the search below the root.
        Transform* found = root.GetTransform().Find(target.substr(root.Name().size() + 1));
        return found ? &found->GetSceneObject() : nullptr;
    }

    Object* ResolveObject(const FieldInfo& field, const std::string& target, const PendingFields& owner, const std::string& path) const {
        // A template refers only into itself; a scene object into the scene being read.
        SceneObject* object = owner.inTemplate ? (owner.treeRoot ? FindInTree(*owner.treeRoot, target) : nullptr) : _objects.Find(target);
        Object* picked = object ? field.pickFrom(*object) : nullptr;
        if (picked && field.accepts(picked)) return picked;
        // Not built for a fault reported already: not this reference's fault.
        if (_gaps.IsMissing(owner.inTemplate ? owner.treeRoot : nullptr, target)) throw FaultRecorded{};
        if (!object) Fail(path, "no object at " + Quote(target));
        Fail(path, "the object " + Quote(target) + " has no " + TypeRegistry::NameOf(field.referencedType));
    }

    FieldValue Convert(const FieldInfo& field, FieldKind kind, const Json& v, const PendingFields& owner, const std::string& path) {
        switch (kind) {
            case FieldKind::Bool:
            case FieldKind::Int:
            case FieldKind::Float:
            case FieldKind::String:
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Color:
            case FieldKind::Enum: return _values.Plain(field, kind, v, path);
            case FieldKind::ObjectRef:
                if (v.is_null()) return static_cast<Object*>(nullptr);
                return ResolveObject(field, Expect(v, v.is_string(), path, "an object path").get<std::string>(), owner, path);
            case FieldKind::TemplateRef: {
                if (v.is_null()) return static_cast<Object*>(nullptr);
                const std::string name = Expect(v, v.is_string(), path, "a template name").get<std::string>();
                // The stored one first: a declaration of a stored name is not used.
                SceneObject* found = FindRoot(_engine.Templates(), name);
                if (!found) found = FindRoot(_templates, name);
                if (!found) NoTemplate(name, path);
                return static_cast<Object*>(found);
            }
            case FieldKind::AssetRef: {
                if (v.is_null()) return static_cast<Object*>(nullptr);
                const std::string name = Expect(v, v.is_string(), path, "a data asset name").get<std::string>();
                // The stored one first: a declaration of a stored name is not used.
                Object* found = _engine.Assets().Find(name);
                if (auto it = _assets.find(name); !found && it != _assets.end()) found = it->second.get();
                if (!found) NoAsset(name, path);
                if (!field.accepts(found))
                    Fail(path, "the data asset " + Quote(name) + " is not a " + TypeRegistry::NameOf(field.referencedType));
                return found;
            }
            case FieldKind::List: {
                Expect(v, v.is_array(), path, "a list");
                FieldList items;
                bool allRead = true;
                // Each element on its own, so that every faulty one is reported.
                for (std::size_t i = 0; i < v.size(); ++i) {
                    allRead = _faults.Attempt([&] {
                        items.push_back(Convert(field, field.elementKind, v[i], owner, path + "/" + std::to_string(i)));
                    }) && allRead;
                }
                if (!allRead) throw FaultRecorded{};
                return items;
            }
            case FieldKind::Record: {
                // Keyed by field name; absent fields keep the record's defaults.
                Expect(v, v.is_object(), path, "an object of record fields");
                const RecordInfo& record = *field.record;
                FieldList values = record.defaults;
                bool allRead = true;
                for (const auto& [key, item] : v.items()) {
                    allRead = _faults.Attempt([&, &key = key, &item = item] {
                        std::size_t i = 0;
                        while (i < record.fields.size() && record.fields[i].name != key) ++i;
                        if (i == record.fields.size()) Fail(path + PointerStep(key), "unknown field of the record");
                        values[i] = Convert(record.fields[i], record.fields[i].kind, item, owner, path + PointerStep(key));
                    }) && allRead;
                }
                if (!allRead) throw FaultRecorded{};
                return values;
            }
        }
        Fail(path, "unsupported field");
    }

    void ApplyPendingFields() {
        for (const PendingFields& pending : _pendingFields) ApplyFields(pending);
        // Emptied so that the second call doesn't set the template and asset fields again, and so
        // that no pointer into the document is left behind.
        _pendingFields.clear();
    }

    void ApplyFields(const PendingFields& pending) {
        for (const auto& [key, value] : pending.json->items()) {
            if (key == "type" || key == "enabled" || (key == "name" && !pending.type->isComponent)) continue;
            if (key == "object" && pending.isOverride) continue;
            const std::string path = pending.path + PointerStep(key);
            const bool set = _faults.Attempt([&, &key = key, &value = value] {
                const FieldInfo* field = pending.type->FindField(key);
                if (!field) Fail(path, "unknown field of " + pending.type->name);
                field->set(*pending.object, Convert(*field, field->kind, value, pending, path));
            });
            if (set) continue;
            // A misspelt or refused field may be one the checks would miss.
            if (pending.type->isComponent) _gaps.MarkFieldsRefused(*static_cast<const Component*>(pending.object));
            if (pending.inTemplate && pending.treeRoot) _gaps.MarkFaulty(pending.treeRoot);
        }
    }

    std::string _file;
    Engine& _engine;
    const SceneFileReader::Options& _options;
    ReadFaults _faults;
    ReadGaps _gaps;
    bool _declarationsUnknown = false;  // "assets" or "templates" was not a list: what they declare is not known
    LayerNameTable _layers;
    PlainValueReader _values;
    Scene _templates{"Templates being read"};
    Scene _storedAgain{"Templates already stored"};  // checked, then dropped
    Scene _objects{"Scene being read"};
    std::map<std::string, std::unique_ptr<DataAsset>> _assets;    // with those of stored names
    std::vector<std::unique_ptr<DataAsset>> _secondAssets;        // a name given twice: checked, then dropped
    std::vector<std::pair<DataAsset*, std::string>> _assetPaths;  // in the file's order
    std::vector<PendingFields> _pendingFields;
    // Components of templates are entered here too, including those of declarations that will be
    // dropped.
    SceneFileReader::ComponentPaths _componentPaths;  // of the scene's objects
};

}  // namespace

void SceneFileReader::ReadFile(const std::filesystem::path& file, Scene& scene, Engine& engine) {
    ReadFile(file, scene, engine, Options{});
}

void SceneFileReader::ReadFile(const std::filesystem::path& file, Scene& scene, Engine& engine, const Options& options) {
    std::string text;
    std::string error;
    if (!TextFile::Read(file, text, error, MAX_FILE_BYTES)) throw ContentError(file.string(), "", "the file can't be read: " + error);
    ReadText(text, file.string(), scene, engine, options);
}

void SceneFileReader::ReadText(std::string_view text, const std::string& fileLabel, Scene& scene, Engine& engine) {
    ReadText(text, fileLabel, scene, engine, Options{});
}

void SceneFileReader::ReadText(std::string_view text, const std::string& fileLabel, Scene& scene, Engine& engine, const Options& options) {
    Reader reader(fileLabel, engine, options);
    reader.Read(text, scene);
    if (options.paths) reader.TakePaths(*options.paths);
}

}  // namespace engine
