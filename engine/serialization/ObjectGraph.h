#pragma once
// A generic object graph: a list of objects whose members may refer to each other, and a root.
//
// A valid graph (Validate) is what the binary writer writes and the reader accepts:
// - 1..MAX_OBJECT_COUNT objects, the root one of them;
// - class and member names of 1..MAX_NAME_LENGTH printable ASCII characters without spaces;
// - at most MAX_MEMBER_COUNT members per object, names unique within the object;
// - string values of at most MAX_STRING_LENGTH bytes;
// - every reference names an object of the graph, every object is reachable from the root, and
//   no object reaches itself.
// Cycles are refused so that any consumer can walk a graph without a visited set and without
// risk of endless recursion; nothing the game stores needs one. Unreachable objects are refused
// so that a stored graph carries nothing its reader would silently drop.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/GraphObject.h"

namespace engine {

class ObjectGraph {
public:
    static constexpr std::uint32_t MAX_OBJECT_COUNT = 65536;
    static constexpr std::uint32_t MAX_MEMBER_COUNT = 4096;
    static constexpr std::uint32_t MAX_NAME_LENGTH = 256;
    static constexpr std::uint32_t MAX_STRING_LENGTH = 1u << 20;

    // Appends an object; the returned reference names it from members of other objects.
    ObjectRef Add(GraphObject object);
    void ReserveObjects(std::size_t count) { _objects.reserve(count); }

    const std::vector<GraphObject>& Objects() const { return _objects; }
    // Throws FormatError if `ref` names no object of this graph.
    const GraphObject& At(ObjectRef ref) const;
    GraphObject& At(ObjectRef ref);

    // The root defaults to the first object added.
    ObjectRef Root() const { return _root; }
    void SetRoot(ObjectRef root) { _root = root; }
    // Throws FormatError if the root names no object.
    const GraphObject& RootObject() const { return At(_root); }

    // Throws FormatError describing the first rule above that the graph breaks.
    void Validate() const;

    // Why `name` cannot be a class or member name, or nothing if it can.
    static std::optional<std::string> NameProblem(std::string_view name);

    bool operator==(const ObjectGraph&) const = default;

private:
    void ValidateReferences() const;

    std::vector<GraphObject> _objects;
    ObjectRef _root{0};
};

}  // namespace engine
