/*
 * Checks the conversion of a save record to text and back. The text is Base64 over a binary object
 * graph in which the root refers to one holder object for the level and one for the sensitivity.
 * Good records are taken through SerializeData and DeserializeData, and one fixed example is also
 * compared with the save format document, byte for byte. Bad texts are made by building graphs by
 * hand with the engine's graph classes, so that they can contain what the serializer itself would
 * refuse to write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Support/SLS/BinarySerializer.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/BinaryGraphWriter.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/ObjectGraph.h"

namespace {

using namespace Support::SLS;
using engine::FormatError;
using engine::GraphObject;
using engine::GraphValue;
using engine::ObjectGraph;
using engine::ObjectRef;

// The worked example of docs/save-format.md: level 3, sensitivity 7.5.
const std::string EXAMPLE_TEXT =
    "Uk9CRwEAAwAAAAAAAAAUAAAAU3VwcG9ydC5TTFMuU2F2ZURhdGECAAAAEgAAAEN1cnJlbnRMZXZlbE51bWJlcgcBAAAADgAAAEFpbVNl"
    "bnNpdGl2aXR5BwIAAAAhAAAAU3VwcG9ydC5TTFMuU2F2ZURhdGFIb2xkZXI8aW50MzI+AQAAAAYAAABfdmFsdWUCAwAAACMAAABTdXBw"
    "b3J0LlNMUy5TYXZlRGF0YUhvbGRlcjxmbG9hdDMyPgEAAAAGAAAAX3ZhbHVlBAAA8EA=";

// A well-formed record graph, built without the serializer, to be spoiled by the refusal cases.
ObjectGraph RecordGraph(GraphValue level, GraphValue sensitivity) {
    // References are indexes in the order of Add: the root is object 0, the level holder 1 and the
    // sensitivity holder 2, so the root may name them before they are added. The type of each
    // GraphValue decides the stored type: 3.0f as the level is stored as float32 under a holder
    // class that promises int32.
    ObjectGraph graph;
    graph.Add(std::move(GraphObject("Support.SLS.SaveData").Add("CurrentLevelNumber", ObjectRef{1}).Add("AimSensitivity", ObjectRef{2})));
    graph.Add(std::move(GraphObject("Support.SLS.SaveDataHolder<int32>").Add("_value", level)));
    graph.Add(std::move(GraphObject("Support.SLS.SaveDataHolder<float32>").Add("_value", sensitivity)));
    return graph;
}

// Encodes a graph in the same two steps as a stored record, so a text made here can fail only
// because of what the graph contains.
std::string Text(const ObjectGraph& graph) { return engine::Base64::Encode(engine::BinaryGraphWriter::Write(graph)); }

// Encodes raw bytes without making a graph of them, for valid Base64 with the wrong content.
std::string TextOf(const std::string& bytes) { return engine::Base64::Encode(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

// Gives an empty string when the file can't be opened, which is how the caller notices a missing
// document.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// A byte-dump line of the document, "0012: 53 75 70 | comment": its offset and bytes. Parsed by
// hand: <regex> trips GCC's maybe-uninitialized warning in optimised sanitizer builds.
bool ParseDumpLine(const std::string& line, std::size_t& offset, std::vector<std::uint8_t>& bytes) {
    // Accepts lower-case digits only, so a dump line written with capitals is not recognised and
    // its bytes would be missing from the comparison.
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    // The length test comes first because it makes reading positions 4 and 5 valid.
    if (line.size() < 6 || line[4] != ':' || line[5] != ' ') return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!isHex(line[i])) return false;
    }
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) return false;
    // The bar can't come before position 6, since the checks above have fixed the first six
    // characters, so bar - 6 does not wrap below zero. In "0012: 53 75 70 | x" the bar is at 15
    // and nine characters are taken.
    std::istringstream hex(line.substr(6, bar - 6));
    for (std::string byte; hex >> byte;) {
        // Bytes read before a bad token stay in the vector when this returns false, so the caller
        // has to pass an empty one for each line and ignore it on failure.
        if (byte.size() != 2 || !isHex(byte[0]) || !isHex(byte[1])) return false;
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    }
    // The offset is hexadecimal: "0012" gives 18.
    offset = std::stoul(line.substr(0, 4), nullptr, 16);
    return !bytes.empty();
}

TEST(BinarySerializer, RoundTripsWithoutWritingSubscribers) {
    BinarySerializer serializer;
    SaveData data(3, 7.5f);
    struct Counter {
        int calls = 0;
        void OnLevel(int) { ++calls; }
        void OnSensitivity(float) { ++calls; }
    } counter;
    // Both holders get a live subscriber, so the comparison with a record that has none shows
    // whether subscribers leak into the text. The counter shows that saving raises no change
    // events.
    data.CurrentLevelNumber().OnValueChanged.Subscribe(&counter, &Counter::OnLevel);
    data.AimSensitivity().OnValueChanged.Subscribe(&counter, &Counter::OnSensitivity);

    const std::string text = serializer.SerializeData(data);
    EXPECT_EQ(text, serializer.SerializeData(SaveData(3, 7.5f))) << "subscribers must not change the stored text";
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(data.AimSensitivity().OnValueChanged.SubscriberCount(), 1u) << "saving keeps the live subscribers";

    const std::unique_ptr<SaveData> read = serializer.DeserializeData(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CurrentLevelNumber().Value(), 3);
    EXPECT_EQ(read->AimSensitivity().Value(), 7.5f);
    EXPECT_EQ(read->CurrentLevelNumber().OnValueChanged.SubscriberCount(), 0u);
    EXPECT_EQ(read->AimSensitivity().OnValueChanged.SubscriberCount(), 0u);
}

TEST(BinarySerializer, RoundTripsTheEdgesOfPossibleValues) {
    struct Case {
        int level;
        float sensitivity;
    };
    // The values must come back exactly, so the comparisons below allow no tolerance. The cases
    // include the largest int32 and float, the smallest denormal, and 0.1f, which has no exact
    // binary form and would show a detour through rounded decimal text.
    const Case cases[] = {
        {0, 0.0f},
        {0, 5.0f},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<float>::max()},
        {1, std::numeric_limits<float>::denorm_min()},
        {12, 0.1f},
    };
    BinarySerializer serializer;
    for (const Case& c : cases) {
        const auto read = serializer.DeserializeData(serializer.SerializeData(SaveData(c.level, c.sensitivity)));
        EXPECT_EQ(read->CurrentLevelNumber().Value(), c.level);
        EXPECT_EQ(read->AimSensitivity().Value(), c.sensitivity) << c.level;
    }
}

TEST(BinarySerializer, ProducesTheDocumentedExample) {
    BinarySerializer serializer;
    EXPECT_EQ(serializer.SerializeData(SaveData(3, 7.5f)), EXAMPLE_TEXT);
    const auto read = serializer.DeserializeData(EXAMPLE_TEXT);
    EXPECT_EQ(read->CurrentLevelNumber().Value(), 3);
    EXPECT_EQ(read->AimSensitivity().Value(), 7.5f);

    // The document shows the same text, and a byte dump ("0012: 53 75 ... | comment") of it.
    const std::string doc = ReadFile(RIPOSTE_CONTENT_DIR "/../docs/save-format.md");
    ASSERT_FALSE(doc.empty()) << "docs/save-format.md not found";
    // The line breaks on both sides require the text to stand on a line of its own in the
    // document, complete and unwrapped.
    EXPECT_NE(doc.find("\n" + EXAMPLE_TEXT + "\n"), std::string::npos) << "the documented text differs";

    std::vector<std::uint8_t> documented;
    std::istringstream lines(doc);
    for (std::string line; std::getline(lines, line);) {
        std::size_t offset = 0;
        std::vector<std::uint8_t> bytes;
        // Prose and other lines are skipped, so the dump may be spread over the document as long
        // as its lines stay in order.
        if (!ParseDumpLine(line, offset, bytes)) continue;
        // Each dump line must begin where the bytes collected so far end: after 18 bytes the next
        // offset has to read 0012. This catches a dropped or repeated line and names it.
        EXPECT_EQ(offset, documented.size()) << "offset of: " << line;
        documented.insert(documented.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(documented, engine::Base64::Decode(EXAMPLE_TEXT)) << "the documented bytes differ";
}

TEST(BinarySerializer, IgnoresMembersItDoesNotKnow) {
    ObjectGraph graph = RecordGraph(std::int32_t{4}, 2.0f);
    // Adds an unknown member to the root and another to a holder, so both levels of the graph are
    // shown to tolerate additions.
    graph.At(ObjectRef{0}).Add("AddedLater", true);
    graph.At(ObjectRef{2}).Add("_unit", std::string("cm"));
    const auto read = BinarySerializer().DeserializeData(Text(graph));
    EXPECT_EQ(read->CurrentLevelNumber().Value(), 4);
    EXPECT_EQ(read->AimSensitivity().Value(), 2.0f);
}

TEST(BinarySerializer, RefusesUnreadableTextsSayingWhy) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Starts from a good record and lets the case change it, so the expected message comes from
    // that change alone.
    const auto spoiled = [](std::function<void(ObjectGraph&)> spoil) {
        ObjectGraph graph = RecordGraph(std::int32_t{3}, 7.5f);
        spoil(graph);
        return Text(graph);
    };
    // A graph with one object, which is therefore the root. It serves for a foreign class and for
    // a holder class that is known but can't stand as the root.
    const auto single = [](const char* className) {
        ObjectGraph graph;
        graph.Add(std::move(GraphObject(className).Add("_value", std::int32_t{3})));
        return Text(graph);
    };
    struct Case {
        const char* why;
        std::string text;
        std::string messagePart;
    };
    // Each case names part of the expected message, so a text refused for a different reason fails
    // the test. The cut text keeps 200 characters, a multiple of 4, so it is still valid Base64
    // for 150 bytes and the error has to come from the graph reader. In the cases of the wrong
    // number type the literal decides what is stored: 3.0f gives float32 and 7.5 without the
    // suffix gives float64.
    const Case cases[] = {
        {"not Base64", "level=3;sensitivity=7.5", "invalid Base64"},
        {"line break after the text", EXAMPLE_TEXT + "\n", "invalid Base64"},
        {"Base64 of plain text", TextOf("{\"level\":3}"), "not an object graph"},
        {"cut short", EXAMPLE_TEXT.substr(0, 200), "ends inside"},
        {"a graph of another class", single("Support.SLS.Settings"), "root object is of class \"Support.SLS.Settings\""},
        {"a lone holder", single("Support.SLS.SaveDataHolder<int32>"), "root object is of class"},
        {"no level member", spoiled([](ObjectGraph& g) {
             // Built anew because leaving out the level holder moves the sensitivity holder from
             // index 2 to index 1, and the reference has to follow.
             ObjectGraph bare;
             bare.Add(std::move(GraphObject("Support.SLS.SaveData").Add("AimSensitivity", ObjectRef{1})));
             bare.Add(std::move(g.At(ObjectRef{2})));
             g = std::move(bare);
         }),
         "member \"CurrentLevelNumber\" of Support.SLS.SaveData is missing"},
        {"sensitivity stored inline", Text([] {
             ObjectGraph g;
             g.Add(std::move(GraphObject("Support.SLS.SaveData").Add("CurrentLevelNumber", ObjectRef{1}).Add("AimSensitivity", 7.5f)));
             g.Add(std::move(GraphObject("Support.SLS.SaveDataHolder<int32>").Add("_value", std::int32_t{3})));
             return g;
         }()),
         "member \"AimSensitivity\" of Support.SLS.SaveData is float32, expected reference"},
        {"holders swapped", spoiled([](ObjectGraph& g) {
             // The holders keep their places and only the root's references are crossed, so both
             // resolve but lead to the wrong class.
             ObjectGraph swapped;
             swapped.Add(std::move(
                 GraphObject("Support.SLS.SaveData").Add("CurrentLevelNumber", ObjectRef{2}).Add("AimSensitivity", ObjectRef{1})));
             swapped.Add(std::move(g.At(ObjectRef{1})));
             swapped.Add(std::move(g.At(ObjectRef{2})));
             g = std::move(swapped);
         }),
         "\"CurrentLevelNumber\" refers to an object of class \"Support.SLS.SaveDataHolder<float32>\""},
        {"level stored as float", Text(RecordGraph(3.0f, 7.5f)), "is float32, expected int32"},
        {"level stored as int64", Text(RecordGraph(std::int64_t{3}, 7.5f)), "is int64, expected int32"},
        {"sensitivity stored as double", Text(RecordGraph(std::int32_t{3}, 7.5)), "is float64, expected float32"},
        {"holder without a value", spoiled([](ObjectGraph& g) { g.At(ObjectRef{1}) = GraphObject("Support.SLS.SaveDataHolder<int32>"); }),
         "member \"_value\" of Support.SLS.SaveDataHolder<int32> is missing"},
        {"negative level", Text(RecordGraph(std::int32_t{-1}, 7.5f)), "level number -1 is negative"},
        {"lowest level", Text(RecordGraph(std::numeric_limits<std::int32_t>::min(), 7.5f)), "is negative"},
        {"NaN sensitivity", Text(RecordGraph(std::int32_t{3}, NaN)), "aim sensitivity"},
        {"infinite sensitivity", Text(RecordGraph(std::int32_t{3}, INF)), "aim sensitivity"},
        {"minus infinite sensitivity", Text(RecordGraph(std::int32_t{3}, -INF)), "aim sensitivity"},
        {"negative sensitivity", Text(RecordGraph(std::int32_t{3}, -0.5f)), "aim sensitivity -0.5"},
    };
    BinarySerializer serializer;
    for (const Case& c : cases) {
        // Caught by hand because the message is checked as well as the type. An exception of
        // another type leaves the loop and fails the test.
        try {
            serializer.DeserializeData(c.text);
            ADD_FAILURE() << c.why << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.why << ": message was \"" << e.what() << "\"";
        }
    }
}

TEST(BinarySerializer, RefusesToStoreWhatItCouldNotReadBack) {
    BinarySerializer serializer;
    // Both values also appear among the refused texts above, so the writer and the reader have to
    // agree on what a valid record is.
    const SaveData impossible[] = {SaveData(-1, 5.0f), SaveData(0, std::numeric_limits<float>::quiet_NaN())};
    for (const SaveData& data : impossible) EXPECT_THROW(serializer.SerializeData(data), FormatError);
}

}  // namespace
