#include "engine/content/SceneFileReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentText.h"
#include "engine/content/LayerNameTable.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldRecord.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/SceneLifecycle.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using content_text::KindOf;
using content_text::Quote;

// One file's worth of reading. Everything is built in staging areas first.
class Reader {
public:
    static constexpr int MAX_OBJECT_DEPTH = 256;

    Reader(std::string file, Engine& engine) : _file(file), _engine(engine), _layers(std::move(file)) {}

    void Read(std::string_view text, Scene& target) {
        Json document;
        try {
            document = Json::parse(text);
        } catch (const Json::exception& e) {
            // A number too large for a double comes as out_of_range, not as a parse error.
            Fail("", std::string("not valid JSON: ") + e.what());
        }
        if (!document.is_object()) Fail("", "expected an object, got " + KindOf(document));
        for (const auto& [key, value] : document.items()) {
            if (key != "layers" && key != "assets" && key != "templates" && key != "objects") {
                Fail("/" + key, "unknown entry (expected layers, assets, templates or objects)");
            }
        }
        if (document.contains("layers")) _layers.Read(document["layers"], "/layers");
        if (document.contains("assets")) ReadAssets(document["assets"], "/assets");
        if (document.contains("templates")) ReadObjects(document["templates"], "/templates", _templates, true);
        if (document.contains("objects")) ReadObjects(document["objects"], "/objects", _objects, false);
        for (const PendingFields& pending : _pendingFields) ApplyFields(pending);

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

private:
    struct PendingFields {
        Object* object;
        const TypeInfo* type;
        const Json* json;
        std::string path;
        bool inTemplate;
        SceneObject* treeRoot;  // references resolve from the roots of this tree first
    };

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw ContentError(_file, path, problem);
    }

    const Json& Expect(const Json& v, bool ok, const std::string& path, const std::string& what) const {
        if (!ok) Fail(path, "expected " + what + ", got " + KindOf(v));
        return v;
    }

    void ReadAssets(const Json& assets, const std::string& path) {
        Expect(assets, assets.is_array(), path, "a list of data assets");
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const Json& entry = assets[i];
            const std::string itemPath = path + "/" + std::to_string(i);
            Expect(entry, entry.is_object(), itemPath, "a data asset object");
            const TypeInfo* type = FindType(entry, itemPath, false);
            if (!entry.contains("name") || !entry["name"].is_string()) Fail(itemPath + "/name", "a data asset needs a name");
            const std::string name = entry["name"].get<std::string>();
            if (_assets.contains(name)) Fail(itemPath + "/name", "a second data asset is named " + Quote(name));
            auto object = type->create();
            auto* asset = static_cast<DataAsset*>(object.release());
            asset->SetName(name);
            _pendingFields.push_back({asset, type, &entry, itemPath, false, nullptr});
            _assets[name] = std::unique_ptr<DataAsset>(asset);
        }
    }

    const TypeInfo* FindType(const Json& entry, const std::string& path, bool component) const {
        if (!entry.contains("type") || !entry["type"].is_string()) Fail(path + "/type", "expected a type name");
        const std::string name = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || type->isComponent != component) {
            Fail(path + "/type", std::string("unknown ") + (component ? "component" : "data asset") + " type " + Quote(name));
        }
        if (!type->create) Fail(path + "/type", "the type " + Quote(name) + " can't be created from content");
        return type;
    }

    void ReadObjects(const Json& list, const std::string& path, Scene& stage, bool templates) {
        Expect(list, list.is_array(), path, "a list of objects");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string itemPath = path + "/" + std::to_string(i);
            Scene* into = &stage;
            if (templates && list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
                const std::string name = list[i]["name"].get<std::string>();
                if (FindRoot(_templates, name) || FindRoot(_storedAgain, name)) Fail(itemPath + "/name", "a second template is named " + Quote(name));
                // A template already in the store (read with an earlier scene) is shared, not
                // rebuilt; its declaration here is still read, so that it is checked every time.
                if (FindRoot(_engine.Templates(), name)) into = &_storedAgain;
            }
            ReadObject(list[i], itemPath, *into, nullptr, templates, nullptr);
        }
    }

    void ReadObject(const Json& o, const std::string& path, Scene& stage, Transform* parent, bool inTemplate,
                    SceneObject* treeRoot, int depth = 1) {
        Expect(o, o.is_object(), path, "an object");
        // Reading recurses once per level: a bound keeps a hostile file from overflowing the stack.
        if (depth > MAX_OBJECT_DEPTH) Fail(path, "objects are nested too deeply (more than " + std::to_string(MAX_OBJECT_DEPTH) + " levels)");
        static const char* const KNOWN[] = {"name", "active", "layer", "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* k : KNOWN) known = known || key == k;
            if (!known) Fail(path + "/" + key, "unknown entry of an object");
        }
        if (!o.contains("name") || !o["name"].is_string()) Fail(path + "/name", "an object needs a name");
        SceneObject& object = stage.CreateObject(o["name"].get<std::string>(), parent);
        if (!treeRoot) treeRoot = &object;
        if (o.contains("active")) object.SetActive(Expect(o["active"], o["active"].is_boolean(), path + "/active", "true or false").get<bool>());
        if (o.contains("layer")) object.SetLayer(_layers.Resolve(o["layer"], path + "/layer"));
        Transform& t = object.GetTransform();
        if (o.contains("position")) t.SetLocalPosition(ReadVec3(o["position"], path + "/position"));
        if (o.contains("rotation")) t.SetLocalEulerAngles(ReadVec3(o["rotation"], path + "/rotation"));
        if (o.contains("scale")) t.SetLocalScale(ReadVec3(o["scale"], path + "/scale"));
        if (o.contains("components")) {
            const Json& components = o["components"];
            Expect(components, components.is_array(), path + "/components", "a list of components");
            for (std::size_t i = 0; i < components.size(); ++i) {
                const std::string cPath = path + "/components/" + std::to_string(i);
                const Json& c = components[i];
                Expect(c, c.is_object(), cPath, "a component object");
                const TypeInfo* type = FindType(c, cPath, true);
                auto made = type->create();
                auto* component = static_cast<Component*>(made.release());
                object.AddComponent(std::unique_ptr<Component>(component));
                if (c.contains("enabled")) {
                    component->SetEnabled(Expect(c["enabled"], c["enabled"].is_boolean(), cPath + "/enabled", "true or false").get<bool>());
                }
                _pendingFields.push_back({component, type, &c, cPath, inTemplate, treeRoot});
            }
        }
        if (o.contains("children")) {
            const Json& children = o["children"];
            Expect(children, children.is_array(), path + "/children", "a list of objects");
            for (std::size_t i = 0; i < children.size(); ++i) {
                ReadObject(children[i], path + "/children/" + std::to_string(i), stage, &t, inTemplate, treeRoot, depth + 1);
            }
        }
    }

    float ReadNumber(const Json& v, const std::string& path) const {
        Expect(v, v.is_number(), path, "a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) Fail(path, "expected a finite number");
        // Narrowing a larger double to float is undefined (and would give infinity in practice).
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(path, "the number is outside the range of a float");
        return static_cast<float>(d);
    }

    Vec3 ReadVec3(const Json& v, const std::string& path) const {
        Expect(v, v.is_array() && v.size() == 3, path, "a list of three numbers");
        return {ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1"), ReadNumber(v[2], path + "/2")};
    }

    ColorRGBA ReadColor(const Json& v, const std::string& path) const {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
                return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            }
            Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(s));
        }
        Expect(v, v.is_array() && (v.size() == 3 || v.size() == 4), path, "a colour [r, g, b] or [r, g, b, a]");
        ColorRGBA c{ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1"), ReadNumber(v[2], path + "/2"),
                    v.size() == 4 ? ReadNumber(v[3], path + "/3") : 1.0f};
        for (float channel : {c.r, c.g, c.b, c.a}) {
            if (channel < 0.0f || channel > 1.0f) Fail(path, "colour channels lie in 0..1");
        }
        return c;
    }

    // `authored` is the number as the file gives it, compared in the type the limits are declared
    // in: rounded to float first, a value at the least allowed could fall below it.
    void CheckRange(const FieldInfo& field, double authored, const std::string& path) const {
        using content_text::Number;
        if (field.min && authored < *field.min) Fail(path, "the value " + Number(authored) + " is below the least allowed " + Number(*field.min));
        if (field.max && authored > *field.max) Fail(path, "the value " + Number(authored) + " is above the most allowed " + Number(*field.max));
    }

    static SceneObject* FindRoot(const Scene& scene, const std::string& name) {
        for (SceneObject* root : scene.RootObjects()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }

    // "Root/Child" from `root`, whose own name starts the path.
    static SceneObject* FindInTree(SceneObject& root, const std::string& target) {
        if (target == root.Name()) return &root;
        if (!target.starts_with(root.Name() + "/")) return nullptr;
        Transform* found = root.GetTransform().Find(target.substr(root.Name().size() + 1));
        return found ? &found->GetSceneObject() : nullptr;
    }

    Object* ResolveObject(const FieldInfo& field, const std::string& target, const PendingFields& owner, const std::string& path) const {
        // A template refers only into itself; a scene object into the scene being read.
        SceneObject* object = owner.inTemplate ? (owner.treeRoot ? FindInTree(*owner.treeRoot, target) : nullptr)
                                               : _objects.Find(target);
        if (!object) Fail(path, "no object at " + Quote(target));
        Object* picked = field.pickFrom(*object);
        if (!picked || !field.accepts(picked)) {
            Fail(path, "the object " + Quote(target) + " has no " + TypeRegistry::NameOf(field.referencedType));
        }
        return picked;
    }

    FieldValue Convert(const FieldInfo& field, FieldKind kind, const Json& v, const PendingFields& owner, const std::string& path) const {
        switch (kind) {
            case FieldKind::Bool:
                return Expect(v, v.is_boolean(), path, "true or false").get<bool>();
            case FieldKind::Int: {
                Expect(v, v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()), path, "a whole number");
                const double d = v.get<double>();
                if (d < -2147483648.0 || d > 2147483647.0) Fail(path, "the number is too large");
                CheckRange(field, d, path);
                return static_cast<int>(d);
            }
            case FieldKind::Float: {
                const float f = ReadNumber(v, path);
                CheckRange(field, v.get<double>(), path);
                return f;
            }
            case FieldKind::String:
                return Expect(v, v.is_string(), path, "a text").get<std::string>();
            case FieldKind::Vec2: {
                Expect(v, v.is_array() && v.size() == 2, path, "a list of two numbers");
                return Vec2{ReadNumber(v[0], path + "/0"), ReadNumber(v[1], path + "/1")};
            }
            case FieldKind::Vec3:
                return ReadVec3(v, path);
            case FieldKind::Color:
                return ReadColor(v, path);
            case FieldKind::Enum: {
                const int count = static_cast<int>(field.enumNames.size());
                if (v.is_string()) {
                    const std::string name = v.get<std::string>();
                    for (int i = 0; i < count; ++i) {
                        if (field.enumNames[static_cast<std::size_t>(i)] == name) return i;
                    }
                    std::string allowed;
                    for (const auto& n : field.enumNames) allowed += (allowed.empty() ? "" : ", ") + n;
                    Fail(path, "unknown value " + Quote(name) + " (allowed: " + allowed + ")");
                }
                Expect(v, v.is_number_integer(), path, "a value name or number");
                // Compared before narrowing, so that 2^32 is not taken for value 0.
                const double value = v.get<double>();
                const bool outside = count > 0 ? (value < 0 || value >= count) : (value < -2147483648.0 || value > 2147483647.0);
                if (outside) Fail(path, "no value has the number " + v.dump());
                return static_cast<int>(value);
            }
            case FieldKind::ObjectRef:
                if (v.is_null()) return static_cast<Object*>(nullptr);
                return ResolveObject(field, Expect(v, v.is_string(), path, "an object path").get<std::string>(), owner, path);
            case FieldKind::TemplateRef: {
                if (v.is_null()) return static_cast<Object*>(nullptr);
                const std::string name = Expect(v, v.is_string(), path, "a template name").get<std::string>();
                // The stored one first: a declaration of a stored name is not used.
                SceneObject* found = FindRoot(_engine.Templates(), name);
                if (!found) found = FindRoot(_templates, name);
                if (!found) Fail(path, "no template is named " + Quote(name));
                return static_cast<Object*>(found);
            }
            case FieldKind::AssetRef: {
                if (v.is_null()) return static_cast<Object*>(nullptr);
                const std::string name = Expect(v, v.is_string(), path, "a data asset name").get<std::string>();
                // The stored one first: a declaration of a stored name is not used.
                Object* found = _engine.Assets().Find(name);
                if (auto it = _assets.find(name); !found && it != _assets.end()) found = it->second.get();
                if (!found) Fail(path, "no data asset is named " + Quote(name));
                if (!field.accepts(found)) Fail(path, "the data asset " + Quote(name) + " is not a " + TypeRegistry::NameOf(field.referencedType));
                return found;
            }
            case FieldKind::List: {
                Expect(v, v.is_array(), path, "a list");
                FieldList items;
                for (std::size_t i = 0; i < v.size(); ++i) items.push_back(Convert(field, field.elementKind, v[i], owner, path + "/" + std::to_string(i)));
                return items;
            }
            case FieldKind::Record: {
                // Keyed by field name; absent fields keep the record's defaults.
                Expect(v, v.is_object(), path, "an object of record fields");
                const RecordInfo& record = *field.record;
                FieldList values = record.defaults;
                for (const auto& [key, item] : v.items()) {
                    std::size_t i = 0;
                    while (i < record.fields.size() && record.fields[i].name != key) ++i;
                    if (i == record.fields.size()) Fail(path + "/" + key, "unknown field of the record");
                    values[i] = Convert(record.fields[i], record.fields[i].kind, item, owner, path + "/" + key);
                }
                return values;
            }
        }
        Fail(path, "unsupported field");
    }

    void ApplyFields(const PendingFields& pending) {
        for (const auto& [key, value] : pending.json->items()) {
            if (key == "type" || key == "enabled" || (key == "name" && !pending.type->isComponent)) continue;
            const std::string path = pending.path + "/" + key;
            const FieldInfo* field = pending.type->FindField(key);
            if (!field) Fail(path, "unknown field of " + pending.type->name);
            field->set(*pending.object, Convert(*field, field->kind, value, pending, path));
        }
    }

    std::string _file;
    Engine& _engine;
    LayerNameTable _layers;
    Scene _templates{"Templates being read"};
    Scene _storedAgain{"Templates already stored"};  // checked, then dropped
    Scene _objects{"Scene being read"};
    std::map<std::string, std::unique_ptr<DataAsset>> _assets;  // with those of stored names
    std::vector<PendingFields> _pendingFields;
};

}  // namespace

void SceneFileReader::ReadFile(const std::filesystem::path& file, Scene& scene, Engine& engine) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "the file can't be opened");
    std::ostringstream text;
    text << in.rdbuf();
    ReadText(text.str(), file.string(), scene, engine);
}

void SceneFileReader::ReadText(std::string_view text, const std::string& fileLabel, Scene& scene, Engine& engine) {
    Reader(fileLabel, engine).Read(text, scene);
}

}  // namespace engine
