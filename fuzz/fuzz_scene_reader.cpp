// Feeds arbitrary text to the scene-file reader. A ContentError is the only outcome allowed besides
// success; a crash, a sanitizer report or another exception is a finding (an escaping exception
// aborts, which libFuzzer reports). Beyond that, for every input:
// - a refused file leaves the scene, the template and asset stores and the layer names as they were,
//   and each of its faults has a line and column, in the order of the text;
// - a sound file reads again to the same objects, and the second read leaves the stored templates,
//   the assets they hold and the layer names as the first read made them;
// - a copy of each stored template carries the same fields as the template.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "GameTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// A text form of a set of object trees, the same for two reads of one file: objects and
// components inside the trees are named by their place in them, so two copies describe alike;
// anything outside (stored templates, assets) by its address, which two reads must share.
class Describer {
    using SceneObject = engine::SceneObject;

public:
    explicit Describer(const std::vector<SceneObject*>& roots) {
        for (SceneObject* root : roots) Collect(*root);
        for (const SceneObject* object : _objects) DescribeObject(*object);
        // Assets are read-only records, described once each after the trees that hold them.
        for (std::size_t i = 0; i < _assets.size(); ++i) Fields(*_assets[i]);
    }
    const std::string& Text() const { return _text; }

private:
    void Collect(const SceneObject& object) {
        _places[&object] = _places.size();
        for (const auto& component : object.Components()) _places[component.get()] = _places.size();
        _objects.push_back(&object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.ChildObject(i));
    }

    void Number(float f) {
        char text[32];
        _text.append(text, std::to_chars(text, text + sizeof text, f).ptr);
        _text += ' ';
    }
    // Rotations are normalised again by a copy, which may move the last bits.
    void Rounded(float f) {
        char text[32];
        _text.append(text, std::to_chars(text, text + sizeof text, f, std::chars_format::general, 5).ptr);
        _text += ' ';
    }

    void DescribeObject(const SceneObject& object) {
        _text += "object " + object.Name() + (object.ActiveSelf() ? " on " : " off ") + std::to_string(object.Layer());
        const SceneObject* parent = object.ParentObject();
        _text += " parent " + (parent ? std::to_string(_places.at(parent)) : std::string("-")) + ": ";
        const engine::Transform& t = object.GetTransform();
        for (float f :
             {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z, t.LocalScale().x, t.LocalScale().y, t.LocalScale().z})
            Number(f);
        for (float f : {t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w}) Rounded(f);
        _text += '\n';
        for (std::size_t i = 1; i < object.Components().size(); ++i) {
            const engine::Component& component = *object.Components()[i];
            _text += component.Enabled() ? "  on " : "  off ";
            Fields(component);
        }
    }

    void Fields(const engine::Object& owner) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(owner));
        Check(type != nullptr, "every object read from a file has a registered type");
        _text += type->name + " {";
        for (const engine::FieldInfo& field : type->fields) {
            _text += ' ' + field.name + '=';
            Value(field.get(owner));
        }
        _text += " }\n";
    }

    void Value(const engine::FieldValue& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
                    _text += std::to_string(x) + ' ';
                } else if constexpr (std::is_same_v<T, float>) {
                    Number(x);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    _text += std::to_string(x.size()) + ':' + x + ' ';
                } else if constexpr (std::is_same_v<T, engine::Vec2>) {
                    for (float f : {x.x, x.y}) Number(f);
                } else if constexpr (std::is_same_v<T, engine::Vec3>) {
                    for (float f : {x.x, x.y, x.z}) Number(f);
                } else if constexpr (std::is_same_v<T, engine::ColorRGBA>) {
                    for (float f : {x.r, x.g, x.b, x.a}) Number(f);
                } else if constexpr (std::is_same_v<T, engine::Object*>) {
                    Reference(x);
                } else {
                    _text += "[ ";
                    for (const engine::FieldValue& item : x) Value(item);
                    _text += "] ";
                }
            },
            v.value);
    }

    void Reference(const engine::Object* target) {
        if (!target) {
            _text += "none ";
        } else if (auto it = _places.find(target); it != _places.end()) {
            _text += '#' + std::to_string(it->second) + ' ';
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "@%p ", static_cast<const void*>(target));
            _text += address;
            if (auto* asset = dynamic_cast<const engine::DataAsset*>(target); asset && _seenAssets.emplace(asset, true).second) {
                _assets.push_back(asset);
            }
        }
    }

    std::unordered_map<const engine::Object*, std::size_t> _places;
    std::vector<const SceneObject*> _objects;
    std::unordered_map<const engine::DataAsset*, bool> _seenAssets;
    std::vector<const engine::DataAsset*> _assets;
    std::string _text;
};

std::string Describe(const engine::Scene& scene) { return Describer(scene.RootObjects()).Text(); }

std::array<std::string, engine::Layers::COUNT> LayerNames() {
    std::array<std::string, engine::Layers::COUNT> names;
    for (int layer = 0; layer < engine::Layers::COUNT; ++layer) names[static_cast<std::size_t>(layer)] = engine::Layers::LayerToName(layer);
    return names;
}

}  // namespace

// Before the first input: the types the scenes name.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Shared());
    RegisterGameTypes(engine::TypeRegistry::Shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Layers::ResetNames();
    engine::Log::Clear();
    const auto engineLayers = LayerNames();
    engine::Engine engine;

    engine::Scene first{"First"};
    try {
        engine::SceneFileReader::ReadText(text, "fuzz.json", first, engine);
    } catch (const engine::ContentError& e) {
        std::size_t line = 0;
        std::size_t column = 0;
        for (const engine::ContentFault& fault : e.Faults()) {
            Check(fault.line > 0 && fault.column > 0, "every fault of a text is placed in it");
            Check(fault.line > line || (fault.line == line && fault.column >= column), "the faults come in the order of the text");
            line = fault.line;
            column = fault.column;
        }
        Check(first.Objects().empty(), "a refused file adds no object");
        Check(engine.Templates().Objects().empty(), "a refused file adds no template");
        Check(engine.Assets().Count() == 0, "a refused file adds no asset");
        Check(LayerNames() == engineLayers, "a refused file names no layer");
        return 0;
    }

    const std::string scene = Describe(first);
    const std::string stored = Describe(engine.Templates());
    const auto layers = LayerNames();
    const std::size_t assets = engine.Assets().Count();
    engine::Scene second{"Second"};
    try {
        engine::SceneFileReader::ReadText(text, "fuzz.json", second, engine);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "the second read refused: %s\n", e.what());
        Check(false, "a file read once reads again");
    }
    Check(Describe(second) == scene, "a second read gives the same objects");
    Check(Describe(engine.Templates()) == stored, "a second read leaves the stored templates and their assets");
    Check(engine.Assets().Count() == assets, "a second read adds no asset");
    Check(LayerNames() == layers, "a second read names no layer otherwise");

    // The engine's own scene is not live: the copies run no hooks, only their fields are compared.
    for (engine::SceneObject* original : engine.Templates().RootObjects()) {
        engine::SceneObject& copy = engine.Instantiate(*original);
        Check(Describer({&copy}).Text() == Describer({original}).Text(), "a template copy carries the template's fields");
    }
    return 0;
}
