// The game session as a test builds it: a room of the autoplay tests played by the bot, headless,
// with the event log in memory. The run's first and last lines frame the game's, the counts stay
// on the caller's context after the game is gone, and content that does not load plays nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TextBuffer.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

const std::filesystem::path ROOMS = std::filesystem::path(RIPOSTE_SOURCE_DIR) / "tests/app/autoplay";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The bot playing `scene` of the game's content, headless, logging into `log`.
GameSession::Setup BotIn(const std::filesystem::path& scene, engine::TextBuffer& log) {
    GameSession::Setup setup;
    setup.contentFolder = testing_support::GAME_CONTENT;
    setup.sceneFile = scene;
    setup.autoplay = true;
    setup.eventLog = &log;
    setup.echoLog = false;
    setup.run = GameSession::RunNames{scene.filename().string(), "autoplay", 0};
    return setup;
}

// A level end asked for and reached is a clean run; one the run stops short of is an error, logged
// once the game is gone and counted in the run's last line.
TEST(GameSessionTest, FramesTheRunInItsFirstAndLastLinesAndLeavesTheCountsOnTheCallersContext) {
    struct Case {
        std::int64_t levels;
        std::int64_t frames;
        std::size_t errors;
    };
    // The room has no end screen: nothing leads on to a second level end.
    for (const Case& c : {Case{1, 3000, 0}, Case{2, 400, 1}}) {
        SCOPED_TRACE(c.levels);
        engine::EngineContext context;
        engine::TextBuffer log;
        GameSession::Setup setup = BotIn(ROOMS / "room.json", log);
        setup.levels = c.levels;
        GameSession session(std::move(setup), &context);
        ASSERT_TRUE(session.Loaded()) << session.ContentProblem();
        session.Start({});
        const std::int64_t run = session.Run(c.frames);
        EXPECT_EQ(session.LevelsWon(), 1);
        session.Finish();
        EXPECT_EQ(session.LevelsWon(), 1) << "kept past the game's teardown";

        const engine::EngineContext::Scope entered(context);
        EXPECT_EQ(engine::Time::FrameCount(), run);
        EXPECT_EQ(engine::Log::ErrorCount(), c.errors);
        const std::vector<std::string> lines = Lines(log.Text());
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front(),
                  R"({"frame":0,"time":0.0,"event":"run_started","scene":"room.json","script":"autoplay","frames":0,"seed":1})");
        EXPECT_NE(log.Text().find(R"("event":"level_ended","victory":true)"), std::string::npos);
        EXPECT_EQ(lines.back().find(R"({"frame":)" + std::to_string(run)), 0u) << lines.back();
        EXPECT_NE(
            lines.back().find(R"("event":"run_finished","frames":)" + std::to_string(run) + R"(,"errors":)" + std::to_string(c.errors)),
            std::string::npos)
            << lines.back();
    }
}

TEST(GameSessionTest, ContentThatDoesNotLoadPlaysNothingAndSaysWhy) {
    testing_support::TestWorld world;
    const std::filesystem::path faulty = world.TempDir() / "faulty.json";
    std::ofstream(faulty) << R"({ "objects": [ { "name": "Room", "componentz": [] } ] })";
    struct Case {
        const char* name;
        std::filesystem::path scene;
        const char* problem;  // a part of the reason
    };
    const Case cases[] = {
        {"a scene with an unknown entry", faulty, "faulty.json:1:"},
        {"a scene file that is not there", world.TempDir() / "missing.json", "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TextBuffer log;
        GameSession session(BotIn(c.scene, log));
        EXPECT_FALSE(session.Loaded());
        // Thrown as the content is read, or logged as its scene is built.
        const std::string why = session.ContentProblem() + log.Text();
        EXPECT_NE(why.find(c.problem), std::string::npos) << why;
        session.Start({});
        EXPECT_EQ(session.Run(10), 0);
        EXPECT_FALSE(session.Step());
        session.Finish();
        EXPECT_NE(log.Text().find("\"run_started\""), std::string::npos);
        EXPECT_EQ(log.Text().find("\"run_finished\""), std::string::npos) << "no run to finish: " << log.Text();
    }
}

}  // namespace
