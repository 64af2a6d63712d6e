/*
 * Turns bytes into an ObjectGraph in one forward pass. Read makes a reader for the one input;
 * ReadGraph takes the header, then each object, which in turn takes its members' names and values.
 * They all share _offset, which moves past a field only after Need has confirmed that its bytes
 * exist, so fields must be read in stored order. Faults tied to a place in the input are thrown
 * with its offset, while rules about the graph as a whole are left to ObjectGraph::Validate at the
 * end.
 */
#include "engine/serialization/BinaryGraphReader.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "engine/serialization/BinaryGraphFormat.h"

namespace engine {

namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        if (!text.empty()) text += ' ';
        text += buffer;
    }
    return text;
}

}  // namespace

ObjectGraph BinaryGraphReader::Read(std::span<const std::uint8_t> bytes) { return BinaryGraphReader(bytes).ReadGraph(); }

void BinaryGraphReader::Fail(std::size_t offset, const std::string& message) const { throw FormatError("object graph", offset, message); }

// Compares with what is left rather than adding size to _offset, a sum that a huge size could wrap
// around. Since _offset never passes the end, Remaining cannot underflow.
void BinaryGraphReader::Need(std::size_t size, const char* what) const {
    if (Remaining() < size) {
        Fail(_offset, std::string("the input ends inside the ") + what + ": " + std::to_string(size) + " bytes needed, " +
                          std::to_string(Remaining()) + " left");
    }
}

// Assembles the value low byte first, whatever the machine's own byte order: 2C 01 gives 0x2C +
// (0x01 << 8) = 300. The widening to 64 bits must come before the shift, which reaches 56 for an
// 8-byte value.
std::uint64_t BinaryGraphReader::ReadUnsigned(int size, const char* what) {
    Need(static_cast<std::size_t>(size), what);
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(_bytes[_offset + i]) << (8 * i);
    _offset += static_cast<std::size_t>(size);
    return value;
}

std::uint32_t BinaryGraphReader::ReadCount(const char* what, std::uint32_t limit, std::size_t minItemSize) {
    const std::size_t at = _offset;
    const std::uint32_t count = ReadU32(what);
    if (count > limit) {
        Fail(at, std::string("the ") + what + " is " + std::to_string(count) + ", over the limit of " + std::to_string(limit));
    }
    // Dividing avoids the overflow that count * minItemSize could hit. With 30 bytes left and 9
    // per object, 30 / 9 = 3, so a count of 4 is refused before the caller reserves memory for it.
    if (count > Remaining() / minItemSize) {
        Fail(at, std::string("the ") + what + " is " + std::to_string(count) + ", but the " + std::to_string(Remaining()) +
                     " bytes left can hold at most " + std::to_string(Remaining() / minItemSize));
    }
    return count;
}

std::string BinaryGraphReader::ReadName(const char* what) {
    const std::size_t at = _offset;
    const std::uint32_t length = ReadU32(what);
    if (length > ObjectGraph::MAX_NAME_LENGTH) {
        Fail(at, std::string("the ") + what + " is " + std::to_string(length) + " bytes long, over the limit of " +
                     std::to_string(ObjectGraph::MAX_NAME_LENGTH));
    }
    Need(length, what);
    std::string name(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
    // A bad name is reported at its first byte, a bad length at the length field. Length 0 gets
    // this far and is refused here as an empty name.
    if (auto problem = ObjectGraph::NameProblem(name)) Fail(_offset, std::string("bad ") + what + ": " + *problem);
    _offset += length;
    return name;
}

ObjectGraph BinaryGraphReader::ReadGraph() {
    Need(BinaryGraphFormat::MAGIC.size(), "format marker");
    const auto magic = _bytes.subspan(0, BinaryGraphFormat::MAGIC.size());
    if (!std::equal(magic.begin(), magic.end(), BinaryGraphFormat::MAGIC.begin())) {
        Fail(0, "not an object graph: the format marker is " + Hex(magic) + ", expected " + Hex(BinaryGraphFormat::MAGIC) + " (\"ROBG\")");
    }
    _offset = BinaryGraphFormat::MAGIC.size();

    const std::size_t versionAt = _offset;
    const std::uint16_t version = ReadU16("version");
    if (version == 0 || version > BinaryGraphFormat::CURRENT_VERSION) {
        Fail(versionAt, "unsupported version " + std::to_string(version) + "; this build reads versions 1 to " +
                            std::to_string(BinaryGraphFormat::CURRENT_VERSION));
    }

    const std::size_t countAt = _offset;
    const std::uint32_t objectCount = ReadCount("object count", ObjectGraph::MAX_OBJECT_COUNT, BinaryGraphFormat::MIN_OBJECT_SIZE);
    // Checked here, before any object, so that the root field cannot be misread as data.
    const std::size_t rootAt = _offset;
    const std::uint32_t root = ReadU32("root index");
    // With no objects every root would be out of range, so testing this first blames the count
    // instead of the root.
    if (objectCount == 0) Fail(countAt, "the graph declares no objects");
    if (root >= objectCount) {
        Fail(rootAt, "the root is object " + std::to_string(root) + ", but the graph declares " + std::to_string(objectCount) + " objects");
    }

    ObjectGraph graph;
    graph.ReserveObjects(objectCount);
    // Objects are added in stored order, so the i-th one gets index i, the number that references
    // and the root use. objectCount is passed down so that a reference to an object not yet read
    // can still be checked.
    for (std::uint32_t i = 0; i < objectCount; ++i) graph.Add(ReadObject(objectCount));
    graph.SetRoot(ObjectRef{root});
    if (Remaining() != 0) {
        Fail(_offset, std::to_string(Remaining()) + " bytes follow the last object");
    }
    // What is left (cycles, unreachable objects) is a property of the whole graph, not of a byte.
    graph.Validate();
    return graph;
}

GraphObject BinaryGraphReader::ReadObject(std::uint32_t objectCount) {
    const std::size_t objectAt = _offset;
    GraphObject object(ReadName("class name"));
    const std::uint32_t memberCount = ReadCount("member count", ObjectGraph::MAX_MEMBER_COUNT, BinaryGraphFormat::MIN_MEMBER_SIZE);
    object.ReserveMembers(memberCount);
    for (std::uint32_t i = 0; i < memberCount; ++i) {
        std::string name = ReadName("member name");
        // The name is read in a statement of its own because the order in which call arguments are
        // evaluated is unspecified, and the value's bytes follow the name's.
        object.Add(std::move(name), ReadValue(objectCount));
    }
    // Validate would also find this, but without an offset; here the start of the object can be
    // named.
    if (auto duplicate = object.FindDuplicateMemberName()) {
        Fail(objectAt, "object of class \"" + object.ClassName() + "\" has member \"" + *duplicate + "\" more than once");
    }
    return object;
}

GraphValue BinaryGraphReader::ReadValue(std::uint32_t objectCount) {
    const std::size_t tagAt = _offset;
    const std::uint8_t tag = ReadU8("type tag");
    if (!IsKnownValueType(tag)) Fail(tagAt, "unknown type tag " + std::to_string(tag));
    const std::size_t valueAt = _offset;
    switch (static_cast<ValueType>(tag)) {
        case ValueType::Bool: {
            const std::uint8_t value = ReadU8("bool value");
            if (value > 1) Fail(valueAt, "bool value " + std::to_string(value) + " is neither 0 nor 1");
            return value == 1;
        }
        case ValueType::Int32: return static_cast<std::int32_t>(ReadU32("int32 value"));
        case ValueType::Int64: return static_cast<std::int64_t>(ReadU64("int64 value"));
        // Any bit pattern is accepted, NaN and infinities included.
        case ValueType::Float32: return std::bit_cast<float>(ReadU32("float32 value"));
        case ValueType::Float64: return std::bit_cast<double>(ReadU64("float64 value"));
        case ValueType::String: {
            const std::uint32_t length = ReadU32("string length");
            if (length > ObjectGraph::MAX_STRING_LENGTH) {
                Fail(valueAt, "the string is " + std::to_string(length) + " bytes long, over the limit of " +
                                  std::to_string(ObjectGraph::MAX_STRING_LENGTH));
            }
            // An empty string passes, and the bytes are taken as they are, with no check of their
            // encoding.
            Need(length, "string value");
            std::string text(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
            _offset += length;
            return text;
        }
        case ValueType::Reference: {
            const std::uint32_t index = ReadU32("reference");
            // Only the range is checked here: an object may name itself or a later one, and
            // Validate finds any cycle this makes.
            if (index >= objectCount) {
                Fail(valueAt, "reference to object " + std::to_string(index) + ", but the graph declares " + std::to_string(objectCount) +
                                  " objects");
            }
            return ObjectRef{index};
        }
    }
    Fail(tagAt, "unknown type tag " + std::to_string(tag));  // not reached: the tag was checked
}

}  // namespace engine
