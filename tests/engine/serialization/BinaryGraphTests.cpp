/*
 * Pins down the binary form of an object graph from both sides: bytes laid out by hand are
 * compared with what the writer produces, graphs are written and read back, and damaged input or
 * unsound graphs must end in a FormatError. ByteBuilder and Patched supply the bytes, SmallGraph
 * and RichGraph the object side. SmallGraphBytes and SmallGraph describe the same graph, so the
 * two have to be changed together. The refusal tests are tables: one loop runs every row and
 * reports a failure under the row's own label.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/BinaryGraphReader.h"
#include "engine/serialization/BinaryGraphWriter.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/ObjectGraph.h"

namespace {

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

// Lays bytes out by hand, independently of the writer, so that the layout itself is under test.
struct ByteBuilder {
    // Stays public because the builder is used as an aggregate: a chain ends by taking .bytes, and
    // ByteBuilder{good} starts from bytes that already exist.
    Bytes bytes;
    ByteBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Low byte first: U16(0x1234) appends 0x34, then 0x12. U32 builds on this and sends its low
    // half first, so the result does not depend on the byte order of the machine.
    ByteBuilder& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    ByteBuilder& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    ByteBuilder& Raw(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The 32-bit length counts bytes, without a terminator, so an empty name is four zero bytes
    // and nothing more.
    ByteBuilder& Name(const std::string& s) { return U32(static_cast<std::uint32_t>(s.size())).Raw(s); }
    // Takes 4 + 2 + 4 + 4 = 14 bytes, which is why the first object's class name length sits at
    // offset 14 in the cases below.
    ByteBuilder& Header(std::uint32_t count, std::uint32_t root) { return Raw("ROBG").U16(1).U32(count).U32(root); }
    ByteBuilder& Int32Member(const std::string& name, std::int32_t v) { return Name(name).U8(2).U32(static_cast<std::uint32_t>(v)); }
    ByteBuilder& RefMember(const std::string& name, std::uint32_t index) { return Name(name).U8(7).U32(index); }
};

// The small graph most refusals start from: "A" {x: int32 7, r: ref 1}, "B" {}; root 0.
//   0 magic, 4 version, 6 object count, 10 root, 14 "A" length, 18 'A', 19 member count,
//   23 "x" length, 27 'x', 28 tag, 29 value, 33 "r" length, 37 'r', 38 tag, 39 reference,
//   43 "B" length, 47 'B', 48 member count; 52 bytes.
Bytes SmallGraphBytes() { return ByteBuilder{}.Header(2, 0).Name("A").U32(2).Int32Member("x", 7).RefMember("r", 1).Name("B").U32(0).bytes; }

ObjectGraph SmallGraph() {
    ObjectGraph graph;
    // The reference to object 1 is made before that object exists: indices follow the order of the
    // Add calls, so "B" has to come second. No root is set, and the tests rely on it being object
    // 0.
    graph.Add(std::move(GraphObject("A").Add("x", std::int32_t{7}).Add("r", ObjectRef{1})));
    graph.Add(GraphObject("B"));
    return graph;
}

// Overwrites size bytes with the low bytes of value, lowest first, in a copy, so the caller's
// bytes stay whole. Patched(good, 4, 2, 2) puts 02 00 at offsets 4 and 5. at() throws on an offset
// outside the buffer instead of writing past it.
Bytes Patched(Bytes bytes, std::size_t offset, std::uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Every kind of value, a shared (not cyclic) reference and a root that is not the first object.
ObjectGraph RichGraph() {
    ObjectGraph graph;
    GraphObject leaf("Game.Leaf");
    // The text is given its length, 22, because a plain literal would end at the NUL after ten
    // characters.
    leaf.Add("flag", true)
        .Add("off", false)
        .Add("small", std::numeric_limits<std::int32_t>::min())
        .Add("big", std::numeric_limits<std::int64_t>::max())
        .Add("ratio", -0.0f)
        .Add("precise", 1.0 / 3.0)
        .Add("text", std::string("line\nwith \0 nul and \xC3\xA9", 22))
        .Add("empty", std::string());
    // The leaf goes in first and becomes object 0; both members of the root then hold this one
    // reference, and the root itself becomes object 1.
    const ObjectRef leafRef = graph.Add(std::move(leaf));
    GraphObject root("Game.Root<int32>");
    root.Add("first", leafRef).Add("second", leafRef);
    graph.SetRoot(graph.Add(std::move(root)));
    return graph;
}

// A round trip alone would still pass if writer and reader changed the layout in the same way;
// comparing with hand-made bytes catches that.
TEST(BinaryGraph, WriterProducesTheDocumentedLayout) { EXPECT_EQ(BinaryGraphWriter::Write(SmallGraph()), SmallGraphBytes()); }

TEST(BinaryGraph, RoundTripsEveryValueTypeAndSharedReferences) {
    const ObjectGraph graph = RichGraph();
    const Bytes bytes = BinaryGraphWriter::Write(graph);
    const ObjectGraph read = BinaryGraphReader::Read(bytes);
    EXPECT_EQ(read, graph);
    EXPECT_EQ(read.Root().index, 1u);
    // -0.0f equals 0.0f under ==, so a plain comparison of the values would not notice a lost
    // sign.
    EXPECT_TRUE(std::signbit(read.Objects()[0].Get<float>("ratio")));
    // The format has one encoding per graph, so reading and writing again gives the same bytes.
    EXPECT_EQ(BinaryGraphWriter::Write(read), bytes);
}

TEST(BinaryGraph, KeepsFloatBitPatternsExactly) {
    const std::uint32_t floats[] = {0x7FC00001u /* NaN with payload */, 0x00000001u /* smallest subnormal */, 0x7F800000u /* infinity */,
                                    0x80000000u /* -0 */};
    const std::uint64_t doubles[] = {0x7FF8000000000123ull, 0x0000000000000001ull, 0xFFF0000000000000ull};
    ObjectGraph graph;
    GraphObject object("Bits");
    for (std::size_t i = 0; i < std::size(floats); ++i) object.Add("f" + std::to_string(i), std::bit_cast<float>(floats[i]));
    for (std::size_t i = 0; i < std::size(doubles); ++i) object.Add("d" + std::to_string(i), std::bit_cast<double>(doubles[i]));
    graph.Add(std::move(object));
    const ObjectGraph read = BinaryGraphReader::Read(BinaryGraphWriter::Write(graph));
    const GraphObject& back = read.RootObject();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compared as integers, since a NaN is unequal even to itself and -0 equals 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Get<float>("f" + std::to_string(i))), floats[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.Get<double>("d" + std::to_string(i))), doubles[i]) << i;
    }
}

TEST(BinaryGraph, ReadsAChainOfTheMostObjectsWithoutRecursing) {
    // A depth-first walk by recursion would overflow the stack here.
    ObjectGraph graph;
    for (std::uint32_t i = 0; i < ObjectGraph::MAX_OBJECT_COUNT; ++i) {
        GraphObject object("Link");
        if (i + 1 < ObjectGraph::MAX_OBJECT_COUNT) object.Add("next", ObjectRef{i + 1});
        graph.Add(std::move(object));
    }
    Bytes bytes = BinaryGraphWriter::Write(graph);
    EXPECT_EQ(BinaryGraphReader::Read(bytes).Objects().size(), ObjectGraph::MAX_OBJECT_COUNT);

    // The same chain closed into a ring at its far end.
    graph.At(ObjectRef{ObjectGraph::MAX_OBJECT_COUNT - 1}).Add("next", ObjectRef{0});
    // Following "next" from the root now comes back to the root, so the writer has to notice the
    // cycle without the walk running forever.
    EXPECT_THROW(BinaryGraphWriter::Write(graph), FormatError);
}

TEST(BinaryGraph, RefusesEveryTruncation) {
    for (const Bytes& full : {SmallGraphBytes(), BinaryGraphWriter::Write(RichGraph())}) {
        // Stops one short of the full size, because the complete bytes are valid. The empty input
        // is the first prefix tried.
        for (std::size_t length = 0; length < full.size(); ++length) {
            const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            try {
                BinaryGraphReader::Read(prefix);
                ADD_FAILURE() << "a prefix of " << length << " bytes was accepted";
            } catch (const FormatError& e) {
                // ASSERT rather than EXPECT: the next line dereferences the offset, which must not
                // happen when it is empty.
                ASSERT_TRUE(e.Offset().has_value()) << e.what();
                EXPECT_LE(*e.Offset(), length) << e.what();
            }
        }
    }
}

TEST(BinaryGraph, RefusesMalformedInputSayingWhatAndWhere) {
    struct Case {
        const char* why;
        Bytes bytes;
        std::optional<std::size_t> offset;  // none for faults of the whole graph
        std::string messagePart;
    };
    const Bytes good = SmallGraphBytes();
    // Offsets point at the start of what is at fault. A class name cut off is reported at 18,
    // after its length at 14; a forbidden character also gives 18, with its index inside the name
    // in the message. A duplicate member is reported at 14, the start of its object. Counts of
    // 60000 objects or 4000 members are within the limits and fail because the remaining bytes
    // cannot hold them.
    const Case cases[] = {
        {"bad magic", ByteBuilder{}.Raw("RIFF").U16(1).U32(1).U32(0).Name("A").U32(0).bytes, 0, "not an object graph"},
        {"version 0", Patched(good, 4, 0, 2), 4, "unsupported version 0"},
        {"a later version", Patched(good, 4, 2, 2), 4, "unsupported version 2"},
        {"no objects", ByteBuilder{}.Header(0, 0).bytes, 6, "declares no objects"},
        {"4 billion objects", Patched(good, 6, 0xFFFFFFFFu), 6, "over the limit of 65536"},
        {"more objects than bytes", Patched(good, 6, 60000), 6, "can hold at most"},
        {"root out of range", Patched(good, 10, 2), 10, "root is object 2"},
        {"empty class name", ByteBuilder{}.Header(1, 0).Name("").U32(0).bytes, 18, "the name is empty"},
        {"4 GB class name", Patched(good, 14, 0xFFFFFFFFu), 14, "over the limit of 256"},
        {"class name past the end", Patched(good, 14, 200), 18, "ends inside the class name"},
        {"space in a class name", ByteBuilder{}.Header(1, 0).Name("A B").U32(0).bytes, 18, "byte 32 at 1"},
        {"control byte in a member name", ByteBuilder{}.Header(1, 0).Name("A").U32(1).Int32Member("\x1b", 1).bytes, 27, "byte 27 at 0"},
        {"4 billion members", Patched(good, 19, 0xFFFFFFFFu), 19, "over the limit of 4096"},
        {"more members than bytes", Patched(good, 19, 4000), 19, "can hold at most"},
        {"type tag 0", Patched(good, 28, 0, 1), 28, "unknown type tag 0"},
        {"type tag 8", Patched(good, 28, 8, 1), 28, "unknown type tag 8"},
        {"type tag 255", Patched(good, 28, 255, 1), 28, "unknown type tag 255"},
        {"bool neither 0 nor 1", ByteBuilder{}.Header(1, 0).Name("A").U32(1).Name("b").U8(1).U8(2).bytes, 29, "bool value 2"},
        {"4 GB string", ByteBuilder{}.Header(1, 0).Name("A").U32(1).Name("s").U8(6).U32(0xFFFFFFFFu).bytes, 29,
         "over the limit of 1048576"},
        {"string past the end", ByteBuilder{}.Header(1, 0).Name("A").U32(1).Name("s").U8(6).U32(100).Raw("abc").bytes, 33,
         "ends inside the string value"},
        {"reference out of range", Patched(good, 39, 2), 39, "reference to object 2"},
        {"duplicate member", ByteBuilder{}.Header(1, 0).Name("A").U32(2).Int32Member("x", 1).Int32Member("x", 2).bytes, 14,
         "member \"x\" more than once"},
        {"trailing byte", ByteBuilder{good}.U8(0).bytes, 52, "1 bytes follow the last object"},
        {"cycle", ByteBuilder{}.Header(2, 0).Name("A").U32(1).RefMember("r", 1).Name("B").U32(1).RefMember("a", 0).bytes, std::nullopt,
         "makes a cycle"},
        {"self reference", ByteBuilder{}.Header(1, 0).Name("A").U32(1).RefMember("me", 0).bytes, std::nullopt, "makes a cycle"},
        {"unreachable object", ByteBuilder{}.Header(2, 0).Name("A").U32(0).Name("B").U32(0).bytes, std::nullopt,
         "object 1 (\"B\") cannot be reached"},
    };
    for (const Case& c : cases) {
        try {
            BinaryGraphReader::Read(c.bytes);
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.why << ": message was \"" << e.what() << "\"";
            // Comparing the optionals also fails a whole-graph fault that claims an offset, or a
            // local one that gives none.
            EXPECT_EQ(e.Offset(), c.offset) << c.why << ": " << e.what();
        }
    }
}

TEST(BinaryGraph, WriterRefusesGraphsItsReaderWouldRefuse) {
    struct Case {
        const char* why;
        std::function<void(ObjectGraph&)> spoil;
        std::string messagePart;
    };
    const Case cases[] = {
        {"no objects", [](ObjectGraph& g) { g = ObjectGraph{}; }, "no objects"},
        {"root out of range", [](ObjectGraph& g) { g.SetRoot(ObjectRef{5}); }, "root is object 5"},
        {"dangling reference", [](ObjectGraph& g) { g.At(ObjectRef{1}).Add("gone", ObjectRef{9}); }, "refers to object 9"},
        {"empty member name", [](ObjectGraph& g) { g.At(ObjectRef{1}).Add("", true); }, "the name is empty"},
        {"duplicate member", [](ObjectGraph& g) { g.At(ObjectRef{0}).Add("x", true); }, "more than once"},
        {"cycle", [](ObjectGraph& g) { g.At(ObjectRef{1}).Add("back", ObjectRef{0}); }, "makes a cycle"},
        {"unreachable object", [](ObjectGraph& g) { g.Add(GraphObject("C")); }, "cannot be reached"},
        {"oversized string", [](ObjectGraph& g) { g.At(ObjectRef{1}).Add("s", std::string(ObjectGraph::MAX_STRING_LENGTH + 1, 'x')); },
         "over the limit"},
    };
    for (const Case& c : cases) {
        ObjectGraph graph = SmallGraph();
        // Runs outside the try block: the graph classes accept these changes, and the refusal is
        // expected from Write.
        c.spoil(graph);
        try {
            BinaryGraphWriter::Write(graph);
            ADD_FAILURE() << c.why << ": written";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.why << ": message was \"" << e.what() << "\"";
        }
    }
}

TEST(BinaryGraph, TypedLookUpNamesTheMissingOrMistypedMember) {
    const ObjectGraph graph = SmallGraph();
    const GraphObject& a = graph.RootObject();
    EXPECT_EQ(a.Get<std::int32_t>("x"), 7);
    EXPECT_EQ(a.Get<ObjectRef>("r"), ObjectRef{1});
    try {
        // Get does not convert: asking for an int32 as a float is an error, and the message is
        // compared whole, with both types in it.
        a.Get<float>("x");
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "member \"x\" of A is int32, expected float32");
    }
    try {
        a.Get<float>("y");
        ADD_FAILURE();
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "member \"y\" of A is missing");
    }
}

}  // namespace
