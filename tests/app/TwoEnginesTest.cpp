// Two engines in one process, each playing a level of the game with the bot, stepped frame by
// frame in turn: each writes the event log it writes alone, byte for byte. The runs differ in
// level, seed and screen, so that any clock, random draw, screen, log, haptic, object or manager
// of one reaching the other shows in a log.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Autoplay/AutoplayHost.h"
#include "Autoplay/Autoplayer.h"
#include "GameEventLogger.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/TextBuffer.h"
#include "engine/ui/Screen.h"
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

// One headless run as the program assembles it (the event logger before the engine, on the run's
// context), stepped a frame at a time from outside.
class LevelRun {
public:
    LevelRun(const engine::ContentBuild& build, const LevelRunSetup& setup) {
        const engine::EngineContext::Scope entered(_context);
        engine::Random::Seed(setup.seed);
        engine::EventLog::SetOutput(&_log);
        _events.emplace();
        _engine.emplace(_context);
        _events->Watch(*_engine);
        _engine->AddSystem<engine::PointerInput>();
        auto& bot = _engine->AddSystem<Autoplay::Autoplayer>();
        _engine->AddSystem<RandomDrawLogger>();
        _engine->SetSettings(std::make_unique<engine::SettingsStore>("/two-engines", _files));
        engine::Screen::SetSize(setup.screenWidth, setup.screenHeight);
        build.Install(*_engine);
        _loaded = _engine->LoadSceneNow(setup.scene);
        _headless.emplace(*_engine);
        _played.emplace(*_headless, &bot, LEVEL_ENDS);
        _loop.emplace(*_engine, *_played);
    }
    ~LevelRun() {
        // The logger gives the log's listener back to the context it took it from.
        const engine::EngineContext::Scope entered(_context);
        _loop.reset();
        _played.reset();
        _headless.reset();
        _engine.reset();
        _events.reset();
        engine::EventLog::SetOutput(nullptr);
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    bool Loaded() const { return _loaded; }
    bool Done() const { return _done; }
    // One frame, unless the run is over.
    void Step() {
        if (_done) return;
        _done = !_loop->Step() || ++_frames >= FRAME_LIMIT;
    }
    void Finish() {
        while (!_done) Step();
    }
    int LevelEnds() const { return _played->LevelEnds().Ends(); }
    const std::string& Log() const { return _log.Text(); }

private:
    engine::EngineContext _context;
    engine::TextBuffer _log;
    engine::MemoryFileSystem _files;
    std::optional<GameEventLogger> _events;
    std::optional<engine::Engine> _engine;
    std::optional<engine::HeadlessHost> _headless;
    std::optional<Autoplay::AutoplayHost> _played;
    std::optional<engine::HostLoop> _loop;
    bool _loaded = false;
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
