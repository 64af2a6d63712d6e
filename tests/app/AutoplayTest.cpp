// The bot playing the built program as a person would, through the pointer: rooms of its own,
// every level of the content folder's build at every frame rate, the run's end after N level
// ends, the same log for the same seed, and the headless frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay/BuildLevels.h"
#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "engine/content/ContentBuild.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

constexpr int ERRORS_LOGGED = 1;
constexpr int USAGE = 2;

const std::filesystem::path TEST_FILES = RIPOSTE_APP_TESTS;
const std::filesystem::path ROOMS = TEST_FILES / "autoplay";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + fragment.size())) ++count;
    return count;
}

// The levels of the content folder's build.
int LevelsOfTheBuild() {
    testing_support::TestWorld world;
    const engine::ContentBuild build = engine::ContentBuild::Read(RIPOSTE_CONTENT_DIR);
    build.ReadShared(world.Engine());
    return static_cast<int>(Autoplay::BuildLevels::Of(build, world.Engine()).size());
}

class AutoplayTest : public ::testing::Test {
protected:
    // Every test here starts a program.
    void SetUp() override { RIPOSTE_SKIP_WITHOUT_PROCESSES(); }
    std::filesystem::path Dir() { return _world.TempDir(); }
    // Headless, with the settings in the test's folder (a fresh save: the build starts at level 0).
    ProgramResult Riposte(std::vector<std::string> arguments, const std::string& dataDir = "data") {
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", (Dir() / dataDir).string()});
        return ProgramRun::Run(ProgramRun::Riposte(), arguments, Dir());
    }

private:
    testing_support::TestWorld _world;
};

// Each room holds an enemy or two and an exit door; the bot wins it by pressing, dragging and
// lifting, which the input surface reports as touches, drags and releases.
TEST_F(AutoplayTest, WinsEachRoomThroughThePointer) {
    for (const char* room : {"room.json", "guarded.json", "crossfire.json"}) {
        SCOPED_TRACE(room);
        const std::filesystem::path log = Dir() / (std::string(room) + ".jsonl");
        const ProgramResult result =
            Riposte({"--scene", (ROOMS / room).string(), "--autoplay", "--levels", "1", "--event-log", log.string()}, room);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("riposte: 1 level end: 1 won, 0 lost"), std::string::npos) << result.err;
        const std::string events = ReadFile(log);
        EXPECT_NE(events.find("\"script\":\"autoplay\""), std::string::npos);
        const std::size_t touches = Occurrences(events, "\"event\":\"touch\"");
        EXPECT_GE(touches, 1u);
        // The run ends at the level end, which may come while the finger is down.
        EXPECT_GE(Occurrences(events, "\"event\":\"release\"") + 1, touches) << "every press is lifted again";
        EXPECT_GT(Occurrences(events, "\"event\":\"drag\""), touches) << "each aim is dragged over several frames";
        EXPECT_NE(events.find("\"errors\":0,\"warnings\":0"), std::string::npos) << events;
    }
}

// At each level end the bot notes how near a bullet came, on standard error and not in the event
// log, which stays the game's own (a replay of the bot's recording logs the same). The crossfire
// room's guards fire at once; a room without shots has no close call.
TEST_F(AutoplayTest, NotesEachLevelsClosestCallOnStandardErrorOnly) {
    struct Case {
        const char* room;
        const char* note;  // what follows the note's "closest call "
    };
    for (const Case& c : {Case{"crossfire.json", "0."}, Case{"room.json", "none"}}) {
        SCOPED_TRACE(c.room);
        const std::filesystem::path log = Dir() / (std::string(c.room) + ".jsonl");
        const ProgramResult result =
            Riposte({"--scene", (ROOMS / c.room).string(), "--autoplay", "--levels", "1", "--event-log", log.string()}, c.room);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Occurrences(result.err, "[log] autoplay: won, closest call "), 1u) << result.err;
        EXPECT_NE(result.err.find(std::string("[log] autoplay: won, closest call ") + c.note), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(log).find("closest"), std::string::npos);
    }
}

// Bullets bounce off in random directions when they meet a wall head on; the seed fixes them, and
// the bot reads nothing but the scene, so a second run is the first again.
TEST_F(AutoplayTest, SameSeedGivesTheSameLogByteForByte) {
    std::vector<std::string> logs;
    for (const char* name : {"first", "second"}) {
        const std::filesystem::path log = Dir() / (std::string(name) + ".jsonl");
        const ProgramResult result = Riposte(
            {"--scene", (ROOMS / "crossfire.json").string(), "--autoplay", "--levels", "1", "--seed", "11", "--event-log", log.string()},
            name);
        ASSERT_EQ(result.status, 0) << result.err;
        logs.push_back(ReadFile(log));
    }
    ASSERT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
}

// The run ends in the frame of the last level end asked for; one that can't get there within its
// frames says so and fails, rather than passing for a finished run.
TEST_F(AutoplayTest, StopsAtTheLevelEndsAskedForOrFailsShortOfThem) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string lastLine;
    };
    const std::string room = (ROOMS / "room.json").string();
    const std::vector<Case> cases = {
        {{"--scene", room, "--autoplay", "--levels", "1", "--frames", "2000"}, 0, "riposte: 1 level end: 1 won, 0 lost"},
        // The room has no end screen, so nothing leads on to a second level end.
        {{"--scene", room, "--autoplay", "--levels", "2", "--frames", "400"}, ERRORS_LOGGED, "riposte: the run logged 1 error (see above)"},
        // Without the bot the built-in gesture plays a scene with no level at all.
        {{"--levels", "1", "--frames", "30"}, ERRORS_LOGGED, "riposte: the run logged 1 error (see above)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[c.arguments.size() - 3]);
        const ProgramResult result = Riposte(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.lastLine), std::string::npos) << result.err;
    }
    const ProgramResult won = Riposte(cases[0].arguments, "again");
    EXPECT_EQ(won.err.find("ran 2000 frames"), std::string::npos) << "stopped at the level end, not at --frames: " << won.err;
    const ProgramResult shortOfTwo = Riposte(cases[1].arguments, "short");
    EXPECT_NE(shortOfTwo.err.find("the run stopped after 400 frames with 1 level end of the 2 asked for"), std::string::npos)
        << shortOfTwo.err;
}

// In a window the frames take their real time, which the bot's drags follow; its finger plays
// beside the window's own pointer, and --levels ends the window's run as it ends a headless one.
TEST_F(AutoplayTest, PlaysInAWindowToo) {
    testing_support::VirtualDisplay display(640, 480);
    if (!display.Running()) GTEST_SKIP() << "no virtual display: " << display.Problem();
    const ProgramResult result = ProgramRun::Run(ProgramRun::Riposte(),
                                                 {"--scene", (ROOMS / "guarded.json").string(), "--autoplay", "--levels", "1", "--frames",
                                                  "3000", "--data-dir", (Dir() / "data").string()},
                                                 Dir(), {}, ProgramRun::WindowEnvironment(display.Display()));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("in a window"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("riposte: 1 level end: 1 won, 0 lost"), std::string::npos) << result.err;
}

TEST_F(AutoplayTest, RefusesAMeaninglessCommandLine) {
    const std::string script = (TEST_FILES / "replay.script").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--levels", "0"}, "--levels takes a whole number from 1 to 2147483647; \"0\" is out of range"},
        {{"--levels", "two"}, "--levels takes a whole number, not \"two\""},
        {{"--levels"}, "--levels needs a value"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--autoplay", "--script", script}, "--autoplay plays by itself; it takes no --script"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(reason);
        const ProgramResult result = Riposte(arguments);
        EXPECT_EQ(result.status, USAGE);
        EXPECT_EQ(result.err, "riposte: " + reason + " (try riposte --help)\n");
    }
}

// The whole build, as CI plays it: every level won by the bot, level after level, and the same
// log on a second run with the same seed. The seed fixes how bullets bounce
// (bench/autoplay-win-rate.sh measures how often the bot loses a level over many seeds).
TEST_F(AutoplayTest, WinsEveryLevelOfTheBuild) {
    const int levels = LevelsOfTheBuild();
    ASSERT_GT(levels, 0) << "the build holds no level with an exit door";
    std::vector<std::string> logs;
    for (const char* name : {"first", "second"}) {
        const std::filesystem::path log = Dir() / (std::string(name) + ".jsonl");
        const ProgramResult result =
            Riposte({"--autoplay", "--levels", std::to_string(levels), "--seed", "1", "--event-log", log.string()}, name);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string tally =
            std::to_string(levels) + (levels == 1 ? " level end: " : " level ends: ") + std::to_string(levels) + " won, 0 lost";
        EXPECT_NE(result.err.find("riposte: " + tally), std::string::npos) << result.err;
        logs.push_back(ReadFile(log));
    }
    EXPECT_EQ(logs[0], logs[1]);
    // What the bot did is heard: every moment of a won game has its sound in the log.
    for (const char* sound : {"enemyKilled", "bulletFired", "bulletSentBack", "dash", "slowMotionEnter", "levelWon", "buttonPressed"}) {
        EXPECT_NE(logs[0].find(std::string(R"("event":"sound","name":")") + sound + '"'), std::string::npos) << sound;
    }
}

// The whole build won on a few more seeds than the one above: the seed decides the bounces off
// walls met head on, and a level that the bot wins on one seed only is no level for a player.
// Seeds 1 and 2 are played by the test below; bench/autoplay-win-rate.sh measures 64.
TEST_F(AutoplayTest, WinsTheBuildOnSeveralSeeds) {
    const int levels = LevelsOfTheBuild();
    const std::string tally =
        std::to_string(levels) + (levels == 1 ? " level end: " : " level ends: ") + std::to_string(levels) + " won, 0 lost";
    for (const char* seed : {"3", "4", "5", "6"}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const ProgramResult result = Riposte({"--autoplay", "--levels", std::to_string(levels), "--seed", seed}, seed);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("riposte: " + tally), std::string::npos) << result.err;
    }
}

// The same levels won at 30, 60 and 144 frames a second: the game counts a dash's flight in
// physics steps and the bot its waits in seconds, so the frame rate decides no outcome. Two seeds
// a frame rate here; bench/autoplay-win-rate.sh measures 64.
TEST_F(AutoplayTest, WinsTheBuildAtEveryFrameRate) {
    const int levels = LevelsOfTheBuild();
    const std::string tally =
        std::to_string(levels) + (levels == 1 ? " level end: " : " level ends: ") + std::to_string(levels) + " won, 0 lost";
    for (const char* frameTime : {"0.0333333", "0.0166667", "0.00694444"}) {
        for (const char* seed : {"1", "2"}) {
            SCOPED_TRACE(testing::Message() << "frame time " << frameTime << ", seed " << seed);
            const std::string name = std::string(frameTime) + "-" + seed;
            const ProgramResult result = Riposte({"--autoplay", "--levels", std::to_string(levels), "--seed", seed, "--frame-time",
                                                  frameTime, "--event-log", (Dir() / (name + ".jsonl")).string()},
                                                 name);
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_NE(result.err.find("riposte: " + tally), std::string::npos) << result.err;
        }
    }
}

// --frame-time is the real time each headless frame covers, for the clock and for the hour of
// frames a --levels run is given; a time the clock can't take, or a window (which measures its
// frames), is refused.
TEST_F(AutoplayTest, FrameTimeSetsTheHeadlessClock) {
    const std::filesystem::path still = Dir() / "still.script";
    std::ofstream(still) << "# no input: the clock runs at full speed\n";
    const ProgramResult timed = Riposte({"--script", still.string(), "--frames", "30", "--frame-time", "0.05"}, "timed");
    ASSERT_EQ(timed.status, 0) << timed.err;
    EXPECT_NE(timed.err.find("riposte: ran 30 frames headless (1.5 s of game time)"), std::string::npos) << timed.err;
    const ProgramResult hour = Riposte({"--script", still.string(), "--levels", "1", "--frame-time", "0.25"}, "hour");
    EXPECT_EQ(hour.status, ERRORS_LOGGED);
    EXPECT_NE(hour.err.find("the run stopped after 14400 frames with 0 level ends of the 1 asked for"), std::string::npos) << hour.err;

    for (const char* refused : {"0", "-0.02", "0.34", "1/60", "fast"}) {
        SCOPED_TRACE(refused);
        const ProgramResult result = Riposte({"--frame-time", refused});
        EXPECT_EQ(result.status, USAGE);
        EXPECT_EQ(result.err, std::string("riposte: --frame-time takes seconds above 0 and at most 0.333333, not \"") + refused +
                                  "\" (try riposte --help)\n");
    }
    const ProgramResult windowed =
        ProgramRun::Run(ProgramRun::Riposte(), {"--frame-time", "0.02", "--data-dir", (Dir() / "data").string()}, Dir());
    EXPECT_EQ(windowed.status, USAGE);
    EXPECT_EQ(windowed.err, "riposte: --frame-time is for --headless runs (a window measures its frames) (try riposte --help)\n");
}

}  // namespace
