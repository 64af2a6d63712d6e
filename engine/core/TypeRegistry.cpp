/*
 * Holds the descriptions of registered types and answers lookups by name or by C++ type. Add
 * writes two maps, one from name to description and one from type to name, so a lookup by type
 * goes through the name. The static lookups read the shared registry and hand out pointers into
 * its map, which stay valid while other types are added. Find reports an unknown type with null,
 * whereas NameOf falls back to a readable form of the compiler's name.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "boolean";
        case FieldKind::Int: return "integer";
        case FieldKind::Float: return "number";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "2-vector";
        case FieldKind::Vec3: return "3-vector";
        case FieldKind::Color: return "colour";
        case FieldKind::Enum: return "enumeration";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::TemplateRef: return "template reference";
        case FieldKind::AssetRef: return "data asset reference";
        case FieldKind::List: return "list";
        case FieldKind::Record: return "record";
    }
    return "unknown";
}

void DescribeReference(FieldInfo& info, std::type_index type, bool (*accepts)(const Object*), Object* (*pick)(SceneObject&)) {
    info.referencedType = type;
    info.accepts = accepts;
    info.pickFrom = pick;
}

// Fields are searched in declaration order, so the first of two with one name wins; an unknown
// name gives null.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry shared;
    return shared;
}

void TypeRegistry::Add(TypeInfo info) {
    // Two types under one name would make every copy of the first one an instance of the second.
    RIPOSTE_ASSERT(!_byName.contains(info.name) || _byName.at(info.name).type == info.type, "two types registered under one name");
    _nameByType[info.type] = info.name;
    const std::string name = info.name;
    _byName[name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& byName = Shared()._byName;
    if (auto it = byName.find(name); it != byName.end()) return &it->second;
    // A short name is accepted when exactly one registered type ends with it.
    const TypeInfo* match = nullptr;
    for (const auto& [qualified, info] : byName) {
        // With "Support.InputSystem" registered, "InputSystem" matches but "System" does not,
        // because a dot must stand right before the short name.
        if (qualified.size() > name.size() && qualified.ends_with("." + name)) {
            // A second match makes the short name ambiguous; null keeps the result from depending
            // on the map's unspecified order.
            if (match) return nullptr;
            match = &info;
        }
    }
    return match;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& names = Shared()._nameByType;
    auto it = names.find(type);
    // Add writes both maps under the same name, so at() finds the entry.
    return it == names.end() ? nullptr : &Shared()._byName.at(it->second);
}

std::string TypeRegistry::NameOf(std::type_index type) {
    auto& names = Shared()._nameByType;
    if (auto it = names.find(type); it != names.end()) return it->second;
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "Support::InputSystem" reads as "Support.InputSystem", like registered names.
    for (std::size_t pos; (pos = name.find("::")) != std::string::npos;) name.replace(pos, 2, ".");
    return name;
}

// The order is that of an unordered map, so callers that need a stable order must sort.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Shared()._byName) all.push_back(&info);
    return all;
}

}  // namespace engine
