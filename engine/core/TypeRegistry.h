#pragma once
// Every component and data-asset type declares its authored fields once, here. The same
// declaration serves the content loader, template copies and validation.
//
//   class Spinner : public engine::Component {
//   public:
//       static void DeclareFields(engine::FieldDeclarer<Spinner>& fields) {
//           fields.Add("degreesPerSecond", &Spinner::degreesPerSecond).Range(-720, 720);
//           fields.Add("axis", &Spinner::axis).Required();  // a scene must set it
//       }
//   private:
//       float degreesPerSecond = 90.0f;  // the member initialiser is the authored default
//       engine::Ref<engine::Transform> axis;
//   };
//   // in its layer's registration function, with the managers it reaches through their Instance
//   // (a scene without one is refused):
//   types.Add<Spinner>("Demo.Spinner", engine::RequiresInScene<Demo::Clock>());
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/FieldValue.h"
#include "engine/core/RepeatingHooks.h"

namespace engine {

class Object;
class SceneObject;
struct RecordInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    FieldKind elementKind = FieldKind::Bool;        // for lists
    std::type_index referencedType = typeid(void);  // refs: the type a reference must name
    std::vector<std::string> enumNames;             // enums: names by value 0, 1, ...
    std::optional<double> min;
    std::optional<double> max;
    std::function<FieldValue(const Object&)> get;
    std::function<void(Object&, const FieldValue&)> set;
    // Refs: does the object qualify, and which object of a scene object is meant (the object
    // itself, its transform, or a component of the referenced type).
    std::function<bool(const Object*)> accepts;
    std::function<Object*(SceneObject&)> pickFrom;
    // Records, and lists of records: the record's fields (engine/core/FieldRecord.h).
    std::shared_ptr<const RecordInfo> record;
    // Refs: content must set it; a scene object left without it is refused.
    bool required = false;
};

// A manager that a component type reaches through its scene (a singleton): a scene with the
// component and without the manager is refused.
struct SceneRequirement {
    std::type_index type = typeid(void);
    bool (*isMet)(const Object&) = nullptr;  // is this component one of that type
};

struct TypeInfo {
    std::string name;  // with namespace: "Support.InputSystem"
    std::type_index type = typeid(void);
    bool isComponent = true;
    // The repeating hooks the type overrides (components only).
    RepeatingHookSet repeatingHooks = ALL_REPEATING_HOOKS;
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
    std::vector<SceneRequirement> sceneRequirements;
    const FieldInfo* FindField(const std::string& fieldName) const;
};

template <class C>
class FieldDeclarer {
public:
    explicit FieldDeclarer(std::vector<FieldInfo>& fields) : _fields(fields) {}

    // `member` may belong to C or to one of its bases.
    template <class Base, class M>
    FieldDeclarer& Add(std::string name, M Base::*member) {
        static_assert(std::is_base_of_v<Base, C>, "the field must belong to the type or a base");
        using Traits = FieldTraits<M>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Traits::KIND;
        if constexpr (Traits::KIND == FieldKind::List) info.elementKind = FieldTraits<typename M::value_type>::KIND;
        Traits::Describe(info);
        info.get = [member](const Object& o) { return Traits::ToValue(static_cast<const C&>(o).*member); };
        info.set = [member](Object& o, const FieldValue& v) { Traits::FromValue(v, static_cast<C&>(o).*member); };
        _fields.push_back(std::move(info));
        return *this;
    }
    FieldDeclarer& Range(double min, double max) {
        _fields.back().min = min;
        _fields.back().max = max;
        return *this;
    }
    FieldDeclarer& Min(double min) {
        _fields.back().min = min;
        return *this;
    }
    // Names of an enum field's values, by value 0, 1, ... (content may give the name or the number).
    FieldDeclarer& EnumNames(std::vector<std::string> names) {
        _fields.back().enumNames = std::move(names);
        return *this;
    }

    // The reference just added must be set by content.
    FieldDeclarer& Required() {
        const FieldKind kind = _fields.back().kind;
        RIPOSTE_ASSERT(kind == FieldKind::ObjectRef || kind == FieldKind::TemplateRef || kind == FieldKind::AssetRef,
                       "only a reference field can be required");
        _fields.back().required = true;
        return *this;
    }

private:
    std::vector<FieldInfo>& _fields;
};

template <class T>
concept HasFieldDeclaration = requires(FieldDeclarer<T>& d) {
    T::DeclareFields(d);
};

// The managers a type reaches through their Instance: a scene that holds the type must hold one
// of each. Given to the registration, where the managers' headers may be included:
//   types.Add<Aim>("Ingame.Aim", engine::RequiresInScene<PlayerEventController>());
template <class... Managers>
struct RequiresInScene {
    std::vector<SceneRequirement> List() const {
        return {SceneRequirement{typeid(Managers), [](const Object& o) { return dynamic_cast<const Managers*>(&o) != nullptr; }}...};
    }
};

// Process-wide on purpose: types are code, the same for every engine, and every engine reads the
// same declarations. The program fills it at start-up by one explicit call per layer
// (engine/EngineTypes.h, then the game's), before it makes an engine; nothing registers itself,
// so no library has to be linked whole for its types to exist.
class TypeRegistry {
public:
    // The program's registry, which the lookups below read.
    static TypeRegistry& Shared();

    template <class T, class... Managers>
    void Add(std::string name, RequiresInScene<Managers...> managers) {
        Add<T>(std::move(name), managers.List());
    }
    template <class T>
    void Add(std::string name, std::vector<SceneRequirement> sceneRequirements = {});
    // Registering a type again under its name replaces the declaration; another type under a
    // taken name is a fault.
    void Add(TypeInfo info);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The registered name of a type, or its compiler name when it was never registered.
    static std::string NameOf(std::type_index type);
    template <class T>
    static std::string NameOf() {
        return NameOf(typeid(T));
    }
    static std::vector<const TypeInfo*> All();

private:
    std::unordered_map<std::string, TypeInfo> _byName;
    std::unordered_map<std::type_index, std::string> _nameByType;
};

template <class T>
void TypeRegistry::Add(std::string name, std::vector<SceneRequirement> sceneRequirements) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.sceneRequirements = std::move(sceneRequirements);
    info.isComponent = !std::is_base_of_v<DataAsset, T>;
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        info.repeatingHooks = 0;
    } else {
        info.repeatingHooks = RepeatingHooksOf<T>::SET;
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (HasFieldDeclaration<T>) {
        FieldDeclarer<T> declarer(info.fields);
        T::DeclareFields(declarer);
    }
    Add(std::move(info));
}

}  // namespace engine
