/*
 * Holds a graph's objects in one list, where an object's position is its identity, and checks the
 * rules a finished graph must keep. Add checks nothing, so a graph may break these rules while it
 * is being built, until Validate is called. Validate tests limits, names and reference ranges
 * object by object, then hands over to ValidateReferences, which walks from the root to rule out
 * cycles and unreachable objects. The first fault found is thrown as a FormatError without an
 * offset.
 */
#include "engine/serialization/ObjectGraph.h"

#include <utility>

namespace engine {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string DescribeObject(std::size_t index, const GraphObject& object) {
    return "object " + std::to_string(index) + " (" + Quoted(object.ClassName()) + ")";
}

[[noreturn]] void Fail(const std::string& message) { throw FormatError("invalid object graph: " + message); }

}  // namespace

// The returned ObjectRef is the new object's position, so the first Add gives 0. Growing the list
// may move the objects: a C++ reference obtained from At must not be used after another Add.
ObjectRef ObjectGraph::Add(GraphObject object) {
    _objects.push_back(std::move(object));
    return ObjectRef{static_cast<std::uint32_t>(_objects.size() - 1)};
}

const GraphObject& ObjectGraph::At(ObjectRef ref) const {
    if (ref.index >= _objects.size()) {
        Fail("reference to object " + std::to_string(ref.index) + ", but the graph has " + std::to_string(_objects.size()) + " objects");
    }
    return _objects[ref.index];
}

// Shares the const overload's range check. The const_cast is valid because this object is not
// const here.
GraphObject& ObjectGraph::At(ObjectRef ref) { return const_cast<GraphObject&>(std::as_const(*this).At(ref)); }

// Returns the problem instead of throwing, so that each caller can add its own context, such as an
// offset or an object's index.
std::optional<std::string> ObjectGraph::NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > MAX_NAME_LENGTH) {
        return "the name is " + std::to_string(name.size()) + " bytes long, over the limit of " + std::to_string(MAX_NAME_LENGTH);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Where char is signed, byte 0xC3 would otherwise appear in the message as -61 instead of
        // 195.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x21 || c > 0x7E) {
            return "the name has byte " + std::to_string(c) + " at " + std::to_string(i) +
                   "; only printable ASCII without spaces is allowed";
        }
    }
    return std::nullopt;
}

void ObjectGraph::Validate() const {
    if (_objects.empty()) Fail("the graph has no objects");
    if (_objects.size() > MAX_OBJECT_COUNT) {
        Fail(std::to_string(_objects.size()) + " objects, over the limit of " + std::to_string(MAX_OBJECT_COUNT));
    }
    if (_root.index >= _objects.size()) {
        Fail("the root is object " + std::to_string(_root.index) + ", but the graph has " + std::to_string(_objects.size()) + " objects");
    }
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const GraphObject& object = _objects[i];
        if (auto problem = NameProblem(object.ClassName())) Fail("class name of object " + std::to_string(i) + ": " + *problem);
        if (object.Members().size() > MAX_MEMBER_COUNT) {
            Fail(DescribeObject(i, object) + " has " + std::to_string(object.Members().size()) + " members, over the limit of " +
                 std::to_string(MAX_MEMBER_COUNT));
        }
        for (const GraphMember& member : object.Members()) {
            if (auto problem = NameProblem(member.name)) Fail("member name in " + DescribeObject(i, object) + ": " + *problem);
            if (const auto* text = std::get_if<std::string>(&member.value); text && text->size() > MAX_STRING_LENGTH) {
                Fail("member " + Quoted(member.name) + " of " + DescribeObject(i, object) + " is a string of " +
                     std::to_string(text->size()) + " bytes, over the limit of " + std::to_string(MAX_STRING_LENGTH));
            }
            if (const auto* ref = std::get_if<ObjectRef>(&member.value); ref && ref->index >= _objects.size()) {
                Fail("member " + Quoted(member.name) + " of " + DescribeObject(i, object) + " refers to object " +
                     std::to_string(ref->index) + ", but the graph has " + std::to_string(_objects.size()) + " objects");
            }
        }
        if (auto duplicate = object.FindDuplicateMemberName()) {
            Fail(DescribeObject(i, object) + " has member " + Quoted(*duplicate) + " more than once");
        }
    }
    // Must come last: the walk indexes by the root and by references without a range check,
    // relying on the tests above.
    ValidateReferences();
}

void ObjectGraph::ValidateReferences() const {
    // Depth-first walk from the root with an explicit stack: a hostile graph may be a chain of
    // tens of thousands of objects, too deep for recursion.
    enum class Mark : std::uint8_t { Unvisited, OnPath, Done };
    // OnPath marks objects whose members are still being walked, Done those finished. They are
    // kept apart because meeting a Done object again is allowed: if 0 refers to 1 and 2, and both
    // refer to 3, then 3 is shared and there is no cycle.
    std::vector<Mark> marks(_objects.size(), Mark::Unvisited);
    struct Step {
        std::uint32_t object;
        std::size_t nextMember;
    };
    std::vector<Step> path;
    path.push_back(Step{_root.index, 0});
    marks[_root.index] = Mark::OnPath;
    while (!path.empty()) {
        Step& step = path.back();
        const GraphObject& object = _objects[step.object];
        if (step.nextMember == object.Members().size()) {
            marks[step.object] = Mark::Done;
            path.pop_back();
            continue;
        }
        // The position advances before any push, so the walk resumes at the next member once the
        // referenced object is finished.
        const GraphMember& member = object.Members()[step.nextMember++];
        const auto* ref = std::get_if<ObjectRef>(&member.value);
        if (!ref) continue;
        // An object on the path leads to the current one, so referring to it closes a loop: 0 to 1
        // and back to 0, or an object naming itself.
        if (marks[ref->index] == Mark::OnPath) {
            Fail("member " + Quoted(member.name) + " of " + DescribeObject(step.object, object) + " refers back to " +
                 DescribeObject(ref->index, _objects[ref->index]) + ", which makes a cycle");
        }
        if (marks[ref->index] == Mark::Unvisited) {
            marks[ref->index] = Mark::OnPath;
            path.push_back(Step{ref->index, 0});  // `step` is not used after this
        }
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == Mark::Unvisited) {
            Fail(DescribeObject(i, _objects[i]) + " cannot be reached from the root (object " + std::to_string(_root.index) + ")");
        }
    }
}

}  // namespace engine
