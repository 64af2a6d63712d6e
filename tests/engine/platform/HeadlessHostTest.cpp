/*
 * Checks that pointer scripts are parsed into events ordered by frame or refused with the place of
 * the fault, and that event log lines carry the host's frame and time.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/platform/EventLog.h"
#include "engine/platform/HeadlessHost.h"
#include "support/TestWorld.h"

using engine::HeadlessHost;

namespace {

TEST(HeadlessHostTest, ScriptLinesAreParsedInFrameOrder) {
    // The line for frame 5 comes first in the text but last in the result, while the two of frame
    // 2 keep their written order. Comments and blank lines yield no event.
    std::istringstream in("# a comment\n5 up 0 3 4\n\n2 down 0 1.5 2  # press\n2 move 1 7 8\n");
    const auto events = HeadlessHost::ParseScript(in, "test.script");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[0].kind, engine::ScriptedPointerEvent::Kind::Down);
    EXPECT_EQ(events[0].position, engine::Vec2(1.5f, 2));
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].kind, engine::ScriptedPointerEvent::Kind::Up);
}

TEST(HeadlessHostTest, MalformedScriptLinesAreRefusedWithTheirLine) {
    const char* bad[] = {"1 tap 0 1 1", "0 down 0 1 1", "x down 0 1 1", "1 down 0 1", "1 down 0 1 1 extra"};
    for (const char* line : bad) {
        std::istringstream in(std::string("3 down 0 1 1\n") + line + "\n");
        try {
            HeadlessHost::ParseScript(in, "bad.script");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("bad.script:2"), std::string::npos) << e.what();
        }
    }
}

TEST(HeadlessHostTest, EventLogLinesCarryFrameTimeAndFields) {
    testing_support::TestWorld world;
    std::ostringstream out;
    engine::EventLog::SetOutput(&out);
    HeadlessHost host(world.Engine());
    host.Run(3);
    engine::EventLog::Write("probe", {{"value", 2}});
    // The log was given a pointer to the local stream, so it is detached before that stream goes
    // out of scope.
    engine::EventLog::SetOutput(nullptr);
    const std::string line = out.str();
    // Three frames of 1/60 s make 0.05 s. rfind at position 0 matches only a prefix.
    EXPECT_EQ(line.rfind("{\"frame\":3,\"time\":0.0500000", 0), 0u) << line;
    EXPECT_NE(line.find(",\"event\":\"probe\",\"value\":2}\n"), std::string::npos) << line;
}

}  // namespace
