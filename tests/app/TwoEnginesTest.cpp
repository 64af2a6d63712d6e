// Two engines in one process, each the program's game session playing a level with the bot (as an
// editor plays a level beside the one it edits), stepped frame by frame in turn: each writes the
// event log it writes alone, byte for byte. The runs differ in
// level, seed and screen, so that any clock, random draw, screen, log, haptic, object or manager
// of one reaching the other shows in a log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GameSession.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/TextBuffer.h"
#include "support/GameContent.h"

namespace {

struct LevelRunSetup {
    int scene;  // build index of the level played
    std::uint32_t seed;
    int screenWidth, screenHeight;
};

constexpr int LEVEL_ENDS = 3;          // each run loads another scene after its level ends, twice
constexpr int FRAME_LIMIT = 60 * 120;  // a stuck bot still ends the run

// Logs a draw of the engine's random numbers every half second: the game's own draws (blood,
// sparks) leave no trace in the log, a generator that the engines shared would.
class RandomDrawLogger : public engine::EngineSystem {
public:
    void Advance(float, float) override {
        if (engine::Time::FrameCount() % 30 == 0) engine::EventLog::Write("random", {{"draw", engine::Random::Range(0, 1 << 30)}});
    }
};

// One headless run in the program's own game session, on a context of its own, stepped a frame at
// a time from outside.
class LevelRun {
public:
    LevelRun(const engine::ContentBuild& build, const LevelRunSetup& setup) : _session(Setup(build, setup, _log)) { _session.Start({}); }

    bool Loaded() const { return _session.Loaded(); }
    bool Done() const { return _done; }
    // One frame, unless the run is over.
    void Step() {
        if (_done) return;
        _done = !_session.Step() || ++_frames >= FRAME_LIMIT;
    }
    void Finish() {
        while (!_done) Step();
    }
    int LevelEnds() const { return _session.LevelsWon() + _session.LevelsLost(); }
    const std::string& Log() const { return _log.Text(); }

private:
    static GameSession::Setup Setup(const engine::ContentBuild& build, const LevelRunSetup& setup, engine::TextBuffer& log) {
        GameSession::Setup session;
        session.build = &build;
        session.firstScene = setup.scene;
        session.seed = setup.seed;
        session.autoplay = true;
        session.levels = LEVEL_ENDS;
        session.screenSize = {setup.screenWidth, setup.screenHeight};
        session.eventLog = &log;
        session.echoLog = false;
        session.moreSystems = [](engine::Engine& engine) { engine.AddSystem<RandomDrawLogger>(); };
        return session;
    }

    engine::TextBuffer _log;  // outlives the session, which logs its teardown
    GameSession _session;
    bool _done = false;
    int _frames = 0;
};

std::string Alone(const engine::ContentBuild& build, const LevelRunSetup& setup) {
    LevelRun run(build, setup);
    EXPECT_TRUE(run.Loaded());
    run.Finish();
    EXPECT_EQ(run.LevelEnds(), LEVEL_ENDS) << "scene " << setup.scene << ": the bot did not end its levels";
    return run.Log();
}

TEST(TwoEnginesTest, EachEngineSteppedInTurnWritesTheLogItWritesAlone) {
    const engine::ContentBuild build = engine::ContentBuild::Read(testing_support::GAME_CONTENT);
    const LevelRunSetup first{0, 1u, 1080, 1920};
    const LevelRunSetup second{2, 7u, 844, 390};
    const std::string firstAlone = Alone(build, first);
    const std::string secondAlone = Alone(build, second);
    ASSERT_NE(firstAlone, secondAlone);
    for (const char* event : {"\"scene_loaded\"", "\"level_ended\"", "\"touch\"", "\"object_destroyed\"", "\"haptic\""}) {
        EXPECT_NE(firstAlone.find(event), std::string::npos) << event;
        EXPECT_NE(secondAlone.find(event), std::string::npos) << event;
    }

    LevelRun a(build, first);
    LevelRun b(build, second);
    ASSERT_TRUE(a.Loaded() && b.Loaded());
    while (!a.Done() || !b.Done()) {
        a.Step();
        b.Step();
    }
    EXPECT_EQ(a.Log(), firstAlone);
    EXPECT_EQ(b.Log(), secondAlone);
}

}  // namespace
