/*
 * Appends and looks up an object's members, which are kept in insertion order with no index, so a
 * name is found by a linear scan.
 */
#include "engine/serialization/GraphObject.h"

#include <algorithm>

namespace engine {

GraphObject& GraphObject::Add(std::string name, GraphValue value) {
    _members.push_back(GraphMember{std::move(name), std::move(value)});
    return *this;
}

const GraphValue* GraphObject::Find(std::string_view name) const {
    for (const GraphMember& member : _members) {
        if (member.name == name) return &member.value;
    }
    return nullptr;
}

std::optional<std::string> GraphObject::FindDuplicateMemberName() const {
    // Sorting views keeps this O(n log n) for the thousands of members a hostile input may hold.
    std::vector<std::string_view> names;
    names.reserve(_members.size());
    for (const GraphMember& member : _members) names.emplace_back(member.name);
    std::sort(names.begin(), names.end());
    // Sorting made equal names neighbours, so one pass finds a repeat. Members b, a, b, a sort to
    // a, a, b, b and give "a", the lowest repeated name.
    const auto duplicate = std::adjacent_find(names.begin(), names.end());
    if (duplicate == names.end()) return std::nullopt;
    return std::string(*duplicate);
}

std::string GraphObject::Describe(std::string_view member) const { return "member \"" + std::string(member) + "\" of " + _className; }

}  // namespace engine
