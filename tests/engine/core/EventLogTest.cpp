/*
 * Checks the event log's JSON lines: their layout, how each kind of value is spelled, how time is
 * rounded, and what happens once an output refuses a write. The tests that write give the log a
 * local output and set it back to null before that output goes out of scope. The two formatting
 * tests compare returned strings and need no output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/host/HeadlessHost.h"
#include "support/TestWorld.h"

using engine::EventLog;

namespace {

// Keeps what is written; fails every write from `failFrom` on.
class TestOutput : public engine::ITextOutput {
public:
    std::vector<std::string> lines;
    std::size_t failFrom = std::numeric_limits<std::size_t>::max();
    std::size_t calls = 0;
    bool Write(std::string_view text) override {
        // The call is counted even when it is refused, so `calls` can exceed the number of lines.
        // With `failFrom` at 1, call 0 is kept and call 1 returns false.
        if (calls++ >= failFrom) return false;
        lines.emplace_back(text);
        return true;
    }
};

TEST(EventLogTest, LinesCarryFrameTimeEventAndFieldsInTheirOrder) {
    testing_support::TestWorld world;
    TestOutput out;
    EventLog::SetOutput(&out);
    engine::HeadlessHost host(world.Engine());
    // Three frames bring the time to 0.05, a sixtieth of a second each; both lines below carry
    // that same stamp because no frame runs between them.
    host.Run(3);
    EventLog::Write("probe", {{"value", 2}, {"name", "x"}, {"at", engine::Vec2(12, 0.5f)}});
    EventLog::Write("bare");
    EventLog::SetOutput(nullptr);
    EventLog::Write("off");  // the log is off: nowhere to go
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], "{\"frame\":3,\"time\":0.05,\"event\":\"probe\",\"value\":2,\"name\":\"x\",\"at\":[12.0,0.5]}\n");
    EXPECT_EQ(out.lines[1], "{\"frame\":3,\"time\":0.05,\"event\":\"bare\"}\n");
}

TEST(EventLogTest, ValuesAreWrittenTheSameOnEveryPlatform) {
    testing_support::TestWorld world;
    struct Case {
        engine::EventField field;
        const char* text;
    };
    const Case cases[] = {
        {{"v", true}, "true"},
        {{"v", false}, "false"},
        {{"v", -42}, "-42"},
        {{"v", std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {{"v", std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        // Floats in their shortest exact form, not widened to a double's digits.
        {{"v", 0.1f}, "0.1"},
        {{"v", 200.0f}, "200.0"},
        {{"v", 1e-7f}, "1e-07"},
        {{"v", 0.1}, "0.1"},
        {{"v", 1.0 / 3.0}, "0.3333333333333333"},
        {{"v", std::nanf("")}, "null"},
        {{"v", std::numeric_limits<double>::infinity()}, "null"},
        {{"v", engine::Vec3(1, -2.5f, 0.1f)}, "[1.0,-2.5,0.1]"},
        {{"v", "say \"hi\"\n"}, "\"say \\\"hi\\\"\\n\""},
        {{"v", std::string("bad \xff byte")}, "\"bad \xef\xbf\xbd byte\""},
    };
    for (const Case& c : cases) {
        // No frame has run in this world, so frame and time are zero and only the text after "v"
        // differs from case to case.
        const std::string line = EventLog::FormatLine("e", {c.field});
        const std::string expected = std::string("{\"frame\":0,\"time\":0.0,\"event\":\"e\",\"v\":") + c.text + "}\n";
        EXPECT_EQ(line, expected);
    }
}

TEST(EventLogTest, TimeIsSecondsRoundedToTheMicrosecond) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Whole seconds keep their ".0". Half a microsecond over 12 goes up to 12.000001, while 0.4 of
    // a microsecond disappears into 0.0.
    const Case cases[] = {
        {0.0, "0.0"},
        {0.25000001303851604, "0.25"},
        {0.1666666753590107, "0.166667"},
        {4.000000208616257, "4.0"},
        {12.0000005, "12.000001"},
        {0.0000004, "0.0"},
        {-1.5, "-1.5"},
        {3600.123456789, "3600.123457"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventLog::FormatSeconds(c.seconds), c.text) << c.seconds;
}

TEST(EventLogTest, AFailedWriteIsReportedAndLaterLinesAreDropped) {
    testing_support::TestWorld world;
    TestOutput out;
    out.failFrom = 1;
    EventLog::SetOutput(&out);
    EventLog::Write("first");
    EXPECT_FALSE(EventLog::WriteFailed());
    EventLog::Write("second");
    EXPECT_TRUE(EventLog::WriteFailed());
    EventLog::Write("third");
    EXPECT_EQ(out.calls, 2u) << "no line after the one that failed";
    EXPECT_EQ(out.lines.size(), 1u);
    // Setting the output clears the failure even for the same object, which would still refuse the
    // next write.
    EventLog::SetOutput(&out);
    EXPECT_FALSE(EventLog::WriteFailed()) << "a new output starts clean";
    EventLog::SetOutput(nullptr);
}

}  // namespace
