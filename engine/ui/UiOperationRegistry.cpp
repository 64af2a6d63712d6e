/*
 * Keeps the operations in one process-wide list and finds them by linear search, by declaring
 * type, qualified name or target component. Callers hold the returned pointers, so entries are
 * allocated singly and never removed.
 */
#include "engine/ui/UiOperationRegistry.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// Created on first use, so registration does not depend on the order in which statics are
// initialised.
std::vector<std::unique_ptr<UiOperation>>& UiOperationRegistry::All() {
    static std::vector<std::unique_ptr<UiOperation>> all;
    return all;
}

void UiOperationRegistry::Register(UiOperation operation) {
    for (auto& existing : All()) {
        // Overwritten in place, so bindings that already point at this operation call the new
        // version.
        if (existing->owner == operation.owner && existing->name == operation.name) {
            *existing = std::move(operation);
            return;
        }
    }
    All().push_back(std::make_unique<UiOperation>(std::move(operation)));
}

const UiOperation* UiOperationRegistry::Find(std::type_index owner, std::string_view name) {
    for (const auto& operation : All()) {
        if (operation->owner == owner && operation->name == name) return operation.get();
    }
    return nullptr;
}

const UiOperation* UiOperationRegistry::Find(std::string_view qualifiedName) {
    // Splits at the last dot because type names may hold dots: "Ingame.ButtonsBehaviour.OpenUrl"
    // gives "Ingame.ButtonsBehaviour" and "OpenUrl".
    const std::size_t dot = qualifiedName.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualifiedName.size()) return nullptr;
    const TypeInfo* type = TypeRegistry::Find(std::string(qualifiedName.substr(0, dot)));
    if (!type) return nullptr;
    return Find(type->type, qualifiedName.substr(dot + 1));
}

const UiOperation* UiOperationRegistry::FindFor(const Component& target, std::string_view name) {
    const UiOperation* inherited = nullptr;
    for (const auto& operation : All()) {
        if (operation->name != name || !operation->acceptsTarget(target)) continue;
        // The target's own type wins wherever it stands in the list; otherwise the first
        // registered base does.
        if (operation->owner == std::type_index(typeid(target))) return operation.get();
        if (!inherited) inherited = operation.get();
    }
    return inherited;
}

std::vector<const UiOperation*> UiOperationRegistry::OperationsOf(std::type_index owner) {
    std::vector<const UiOperation*> found;
    for (const auto& operation : All()) {
        if (operation->owner == owner) found.push_back(operation.get());
    }
    return found;
}

}  // namespace engine
