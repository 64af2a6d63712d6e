#pragma once
// One object of an object graph: a class name and its named, typed members, in order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/FormatError.h"
#include "engine/serialization/GraphValue.h"

namespace engine {

struct GraphMember {
    std::string name;  // unique within its object
    GraphValue value;
    bool operator==(const GraphMember&) const = default;
};

class GraphObject {
public:
    GraphObject() = default;
    // `className` with its namespace, dot-separated: "Support.SLS.SaveData".
    explicit GraphObject(std::string className) : _className(std::move(className)) {}

    const std::string& ClassName() const { return _className; }
    const std::vector<GraphMember>& Members() const { return _members; }

    // Appends a member; names are checked to be unique when the graph is validated, not here,
    // so that building stays linear.
    GraphObject& Add(std::string name, GraphValue value);
    void ReserveMembers(std::size_t count) { _members.reserve(count); }

    // The first member named `name`, or null.
    const GraphValue* Find(std::string_view name) const;

    // The value of member `name` as a T; throws FormatError saying which member of which class is
    // missing or of another type.
    template <class T>
    const T& Get(std::string_view name) const {
        const GraphValue* value = Find(name);
        if (!value) throw FormatError(Describe(name) + " is missing");
        if (const T* typed = std::get_if<T>(value)) return *typed;
        throw FormatError(Describe(name) + " is " + ValueTypeName(ValueTypeOf(*value)) + ", expected " + ValueTypeName(ValueTypeFor<T>()));
    }

    // The name of a member that occurs twice, if any.
    std::optional<std::string> FindDuplicateMemberName() const;

    bool operator==(const GraphObject&) const = default;

private:
    std::string Describe(std::string_view member) const;

    std::string _className;
    std::vector<GraphMember> _members;
};

}  // namespace engine
