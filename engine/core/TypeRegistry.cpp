/*
 * Keeps two process-wide tables, from registered name to type description and from C++ type to
 * registered name. Register fills both, and a lookup by type goes through the name, so the two
 * must agree. The pointers handed out lead into the name table; they stay valid while it grows,
 * because an unordered_map doesn't move its elements.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    // There is no default case, so that a compiler can warn when a new kind has no name here.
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

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// A local static is built on first use, so registrations that run before main find a constructed
// table whatever order the source files are initialised in.
std::unordered_map<std::string, TypeInfo>& TypeRegistry::ByName() {
    static std::unordered_map<std::string, TypeInfo> byName;
    return byName;
}

std::unordered_map<std::type_index, std::string>& TypeRegistry::NameByType() {
    static std::unordered_map<std::type_index, std::string> nameByType;
    return nameByType;
}

void TypeRegistry::Register(TypeInfo info) {
    // Two types under one name would make every copy of the first one an instance of the second.
    RIPOSTE_ASSERT(!ByName().contains(info.name) || ByName().at(info.name).type == info.type,
                   "two types registered under one name");
    NameByType()[info.type] = info.name;
    const std::string name = info.name;
    // Registering the same type again under its name overwrites the description in place, and
    // pointers given out earlier then see the new one.
    ByName()[name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& byName = ByName();
    if (auto it = byName.find(name); it != byName.end()) return &it->second;
    // A short name is accepted when exactly one registered type ends with it.
    const TypeInfo* match = nullptr;
    for (const auto& [qualified, info] : byName) {
        // The dot keeps matches to whole name parts: "InputSystem" finds "Support.InputSystem" but
        // not "Support.OldInputSystem". A second match makes the short name ambiguous, and the
        // result is null.
        if (qualified.size() > name.size() && qualified.ends_with("." + name)) {
            if (match) return nullptr;
            match = &info;
        }
    }
    return match;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& names = NameByType();
    auto it = names.find(type);
    return it == names.end() ? nullptr : &ByName().at(it->second);
}

std::string TypeRegistry::NameOf(std::type_index type) {
    auto& names = NameByType();
    if (auto it = names.find(type); it != names.end()) return it->second;
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. When it fails,
    // the raw compiler name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "Support::InputSystem" reads as "Support.InputSystem", like registered names.
    for (std::size_t pos; (pos = name.find("::")) != std::string::npos;) name.replace(pos, 2, ".");
    return name;
}

// The order is that of a hash table, so a caller that needs a steady order has to sort.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : ByName()) all.push_back(&info);
    return all;
}

}  // namespace engine
