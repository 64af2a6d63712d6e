// The built program, run as a person or a script would run it: its event log, its one-line
// reasons on standard error and its exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

constexpr int ERRORS_LOGGED = 1;
constexpr int USAGE = 2;
constexpr int BAD_INPUT = 3;
constexpr int WRITE_FAILED = 4;
constexpr int BAD_CONTENT = 5;

const std::filesystem::path TEST_FILES = RIPOSTE_APP_TESTS;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string LastLine(const std::string& text) {
    const std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

class ProgramTest : public ::testing::Test {
protected:
    // Every test here starts a program.
    void SetUp() override { RIPOSTE_SKIP_WITHOUT_PROCESSES(); }
    std::filesystem::path Dir() { return _world.TempDir(); }
    // Every run keeps its settings in the test's folder, never in the user's.
    ProgramResult Riposte(std::vector<std::string> arguments, const std::filesystem::path& stdoutFile = {}) {
        arguments.insert(arguments.begin(), {"--data-dir", (Dir() / "data").string()});
        return ProgramRun::Run(ProgramRun::Riposte(), arguments, Dir(), stdoutFile);
    }

private:
    testing_support::TestWorld _world;
};

// Same script, same seed: the same log, byte for byte, run after run, and the one stored with
// the test (a change to what a run logs shows here and is looked at before the file is renewed).
TEST_F(ProgramTest, TwoRunsOfOneScriptWriteTheStoredLog) {
    const std::string expected = ReadFile(TEST_FILES / "replay.expected.jsonl");
    ASSERT_FALSE(expected.empty());
    const std::vector<std::string> run = {"--script", (TEST_FILES / "replay.script").string(), "--seed", "7", "--frames", "60"};
    for (const char* name : {"first.jsonl", "second.jsonl"}) {
        std::vector<std::string> arguments = run;
        arguments.insert(arguments.end(), {"--event-log", (Dir() / name).string()});
        const ProgramResult result = Riposte(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "") << "the log went to its file";
        EXPECT_EQ(ReadFile(Dir() / name), expected) << name;
    }
    // On standard output there is the log and nothing else.
    const ProgramResult toStdout = Riposte(run);
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, expected);
    EXPECT_EQ(LastLine(toStdout.err), "riposte: ran 60 frames headless (0.972593 s of game time)");
}

const std::vector<std::string> GAME_EVENTS = {"scene_loaded",
                                              "level_ended",
                                              "next_level_asked",
                                              "restart_asked",
                                              "dash_performed",
                                              "dash_stopped",
                                              "dash_cancelled",
                                              "slow_motion_entered",
                                              "slow_motion_exited",
                                              "charges",
                                              "object_destroyed",
                                              "haptic",
                                              "save_written",
                                              "warning",
                                              "error",
                                              "assert",
                                              "exception",
                                              "run_finished"};

// The lines of `log` whose event is one of `events`, each without its frame and time, in order.
std::vector<std::string> EventsNamed(const std::string& log, const std::vector<std::string>& events) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("\"event\":\"");
        if (at == std::string::npos) continue;
        const std::string rest = line.substr(at);
        for (const std::string& event : events) {
            if (rest.starts_with("\"event\":\"" + event + "\"")) found.push_back(rest);
        }
    }
    return found;
}

// A small level played through: a dash into the exit door, a dash with the last charge, a release
// that can't dash, a press of the restart button, an effect that destroys itself, and the
// warnings of a sound bank without sounds. Every event comes with its fields, in the order the
// game raised them, and the same run writes the same bytes twice.
TEST_F(ProgramTest, APlayedLevelLogsItsGameEventsInOrderWithTheirFields) {
    const std::vector<std::string> run = {
        "--scene", (TEST_FILES / "events-scene.json").string(), "--script", (TEST_FILES / "events.script").string(), "--frames", "150"};
    const ProgramResult first = Riposte(run);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> expected = {
        R"("event":"scene_loaded","index":0,"scene":"events-scene","level":0})",
        R"("event":"slow_motion_entered"})",
        R"("event":"warning","message":"The sound bank has no sound named slowMotionEnter"})",
        R"("event":"haptic","intensity":0.1,"sharpness":0.0})",  // the dash's selection haptic
        R"("event":"dash_performed","direction":[1.0,0.0,0.0]})",
        R"("event":"slow_motion_exited"})",
        R"("event":"warning","message":"The sound bank has no sound named dash"})",
        R"("event":"charges","count":1})",
        R"("event":"haptic","kind":"Success"})",
        R"("event":"level_ended","victory":true})",
        R"("event":"warning","message":"The sound bank has no sound named levelWon"})",
        R"("event":"dash_stopped"})",
        R"("event":"object_destroyed","name":"Spray"})",  // not its child "Drop"
        R"("event":"haptic","intensity":0.1,"sharpness":0.0})",
        R"("event":"dash_performed","direction":[)",  // which way the physics decide
        R"("event":"charges","count":0})",
        R"("event":"dash_stopped"})",
        R"("event":"dash_cancelled"})",  // no charge left
        R"("event":"warning","message":"The sound bank has no sound named dashCancelled"})",
        R"("event":"save_written","level":0,"sensitivity":5.0})",  // the restart button saves, then asks
        R"("event":"restart_asked"})",
        R"("event":"run_finished","frames":150,"errors":0,"warnings":4})",
    };
    const std::vector<std::string> found = EventsNamed(first.out, GAME_EVENTS);
    ASSERT_EQ(found.size(), expected.size()) << first.out;
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(expected[i], 0), 0u) << found[i] << "\n" << expected[i];
    // The button was pressed in the frame its line names.
    EXPECT_NE(first.out.find(R"({"frame":130,"time":2.166667,"event":"save_written")"), std::string::npos) << first.out;

    const ProgramResult second = Riposte(run);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// A click names its button by path; what the path names is looked up in its frame. A path that
// names nothing to press stops the run after that frame, and the reason names the line.
TEST_F(ProgramTest, AClickOnNothingToPressStopsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        std::string reason;
        bool ran;  // false: refused before the first frame
    };
    const Case cases[] = {
        {"5 down 0 1 1\n12 click Canvas/Nothing Here\n", ":2: no object \"Canvas/Nothing Here\" in the scene \"events-scene\"", true},
        {"12 click Player\n", ":1: \"Player\" is no element on the screen", true},
        {"12 click Canvas\n", "", true},  // the canvas is an element: the press lands on what is under its centre
        {"# a comment\n12 click\n", ":2: expected \"<frame> click <object path>\"", false},
        {"1.5 click Canvas\n", ":1: the frame must be a whole number from 1 on, not \"1.5\"", false},
    };
    for (const Case& c : cases) {
        WriteFile(Dir() / "click.script", c.script);
        const ProgramResult result = Riposte(
            {"--scene", (TEST_FILES / "events-scene.json").string(), "--script", (Dir() / "click.script").string(), "--frames", "40"});
        if (c.reason.empty()) {
            EXPECT_EQ(result.status, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.status, BAD_INPUT) << c.script << result.err;
        EXPECT_EQ(LastLine(result.err).rfind("riposte: " + (Dir() / "click.script").string() + c.reason, 0), 0u) << result.err;
        if (c.ran) {
            EXPECT_EQ(LastLine(result.out), R"({"frame":12,"time":0.2,"event":"run_finished","frames":12,"errors":0,"warnings":0})")
                << result.out;
        } else {
            EXPECT_EQ(result.out.find("run_finished"), std::string::npos) << result.out;
        }
    }
}

// The build's own pause menu, pressed by path: its restart button while the menu is hidden takes
// no press (the level's input surface under it does), the pause button opens the menu, and then
// the restart button saves, asks for the restart, and the level loads anew.
TEST_F(ProgramTest, ClicksPressThePauseMenusButtonsOfTheBuild) {
    WriteFile(Dir() / "pause.script",
              "10 click HUD/Pause Menu/Panel/Restart\n20 click HUD/Pause Button\n30 click HUD/Pause Menu/Panel/Restart\n");
    const ProgramResult result = Riposte({"--script", (Dir() / "pause.script").string(), "--frames", "150"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> found = EventsNamed(result.out, {"scene_loaded", "save_written", "restart_asked"});
    const std::vector<std::string> expected = {
        R"("event":"scene_loaded","index":0,"scene":"tutorial","level":0})",
        R"("event":"save_written","level":0,"sensitivity":5.0})",
        R"("event":"restart_asked"})",
        R"("event":"scene_loaded","index":0,"scene":"tutorial","level":0})",
    };
    EXPECT_EQ(found, expected) << result.out;
    EXPECT_NE(result.out.find(R"({"frame":10,"time":0.166667,"event":"touch")"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"({"frame":30,"time":0.5,"event":"restart_asked"})"), std::string::npos) << result.out;
}

TEST_F(ProgramTest, UsageErrorsGiveOneLineAndTheirOwnStatus) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{"--frames", "99999999999999999999"},
         "--frames takes a whole number from 0 to 9223372036854775807; \"99999999999999999999\" is out of range"},
        {{"--frames", "10.5"}, "--frames takes a whole number, not \"10.5\""},
        {{"--frames", "-1"}, "is out of range"},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295; \"4294967296\" is out of range"},
        {{"--seed=12abc"}, "--seed takes a whole number, not \"12abc\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--script="}, "--script needs a value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--record", "input.script", "--frames", "5"}, "need the window, not --headless"},
        {{"--record="}, "--record needs a value"},
        // After "--" everything is an argument, and riposte takes none.
        {{"--", "--frames", "3"}, "unexpected argument \"--frames\""},
        {{"--frames", "3", "--", "stray"}, "unexpected argument \"stray\""},
        {{"--", "--"}, "unexpected argument \"--\""},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Riposte(c.arguments);
        EXPECT_EQ(result.status, USAGE) << c.arguments[0];
        EXPECT_EQ(result.out, "") << c.arguments[0];
        EXPECT_EQ(LineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("try riposte --help"), std::string::npos) << result.err;
    }
}

TEST_F(ProgramTest, OptionsTakeTheirValueAfterAnEqualsSignToo) {
    const ProgramResult result = Riposte({"--frames=3", "--seed=9"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"event\":\"run_started\",\"scene\":\"build\",\"script\":\"builtin\",\"frames\":3,\"seed\":9}"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(LastLine(result.out), "{\"frame\":3,\"time\":0.05,\"event\":\"run_finished\",\"frames\":3,\"errors\":0,\"warnings\":0}");
    EXPECT_EQ(LastLine(Riposte({"--frames", "1"}).err), "riposte: ran 1 frame headless (0.016667 s of game time)");
    // "--" ends the options; nothing need follow it.
    const ProgramResult ended = Riposte({"--frames", "2", "--"});
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(LastLine(ended.err), "riposte: ran 2 frames headless (0.033333 s of game time)");
}

// Without --frames a script plays to its last line, whatever kind of line that is: a replayed
// recording ends where it ended, not at the built-in gesture's 240 frames.
TEST_F(ProgramTest, AScriptPlaysToItsLastLine) {
    struct Case {
        const char* script;
        std::vector<std::string> more;
        std::int64_t frames;
    };
    const Case cases[] = {
        {"10 down 0 200 300\n300 up 0 200 300\n", {}, 300},
        {"10 down 0 200 300\n20 up 0 200 300\n", {}, 20},
        {"10 down 0 200 300\n20 up 0 200 300\n400 time 0.02\n", {}, 400},
        {"5 key down space\n250 key up space\n", {}, 250},
        {"10 down 0 200 300\n300 up 0 200 300\n", {"--frames", "50"}, 50},
    };
    for (const Case& c : cases) {
        WriteFile(Dir() / "to-the-end.script", c.script);
        std::vector<std::string> arguments = {"--script", (Dir() / "to-the-end.script").string()};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const ProgramResult result = Riposte(arguments);
        ASSERT_EQ(result.status, 0) << c.script << result.err;
        const std::string frames = std::to_string(c.frames);
        EXPECT_NE(result.out.find("\"script\":\"to-the-end.script\",\"frames\":" + frames + ","), std::string::npos) << result.out;
        EXPECT_NE(LastLine(result.out).find("\"event\":\"run_finished\",\"frames\":" + frames + ","), std::string::npos)
            << c.script << LastLine(result.out);
    }
}

// A headless run given no --data-dir plays from a fresh record kept in memory: the player's
// saved game is neither read nor written, and no file is made (the README's bot command once
// left a new player's game at level 5). Given a folder, the run keeps its record there.
TEST_F(ProgramTest, HeadlessRunsLeaveThePlayersRecordAlone) {
    const std::filesystem::path home = Dir() / "home";
    const std::filesystem::path xdg = Dir() / "xdg";
    const std::filesystem::path players = xdg / "riposte";
    std::filesystem::create_directories(home);
    {
        engine::SettingsStore store(players);
        store.SetString("save", testing_support::SaveText(3, 7.5f));
        ASSERT_TRUE(store.Save());
    }
    const std::string saved = ReadFile(players / engine::SettingsStore::FILE_NAME);
    const std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_DATA_HOME=" + xdg.string()};
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--autoplay", "--levels", "2"},  // wins the tutorial and goes on: the advanced level is saved
        {"--frames", "30"},                             // no display: headless all the same
        {"--script", (TEST_FILES / "events.script").string(), "--scene", (TEST_FILES / "events-scene.json").string()},
    };
    for (const auto& arguments : runs) {
        const ProgramResult result = ProgramRun::Run(ProgramRun::Riposte(), arguments, Dir(), {}, environment);
        ASSERT_EQ(result.status, 0) << arguments[0] << result.err;
        EXPECT_NE(result.out.find(R"("event":"scene_loaded","index":0,)"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find(R"("level":3)"), std::string::npos) << "the saved record was read:\n" << result.out;
        EXPECT_EQ(ReadFile(players / engine::SettingsStore::FILE_NAME), saved) << arguments[0];
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(players), std::filesystem::directory_iterator()), 1)
            << "nothing beside the record";
        EXPECT_TRUE(std::filesystem::is_empty(home)) << arguments[0];
    }
    // The bot's win was saved all the same, in memory, and the game went on from it.
    const ProgramResult bot = ProgramRun::Run(ProgramRun::Riposte(), runs[0], Dir(), {}, environment);
    EXPECT_NE(bot.out.find(R"("event":"save_written","level":1,)"), std::string::npos) << bot.out;

    const std::filesystem::path given = Dir() / "given";
    std::vector<std::string> withFolder = runs[0];
    withFolder.insert(withFolder.end(), {"--data-dir", given.string()});
    const ProgramResult kept = ProgramRun::Run(ProgramRun::Riposte(), withFolder, Dir(), {}, environment);
    ASSERT_EQ(kept.status, 0) << kept.err;
    const auto record = testing_support::ReadRecordOnDisk(given);
    ASSERT_TRUE(record.has_value());
    EXPECT_GE(record->level, 1);
    EXPECT_EQ(ReadFile(players / engine::SettingsStore::FILE_NAME), saved);
}

TEST_F(ProgramTest, HelpListsTheExitStatusesAndVersionNamesTheProgram) {
    const ProgramResult help = Riposte({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* line : {"--version", "--content DIR", "Exit status:", "  1  ", "  2  ", "  3  ", "  4  ", "  5  "}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
    const ProgramResult version = Riposte({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("riposte ", 0), 0u) << version.out;
    EXPECT_EQ(LineCount(version.out), 1u);
}

TEST_F(ProgramTest, InputThatCantBeUsedStopsTheRunWithItsReason) {
    std::filesystem::create_directories(Dir() / "folder");
    WriteFile(Dir() / "a-file", "");
    WriteFile(Dir() / "fraction.script", "10.5 down 0 1 1\n");
    WriteFile(Dir() / "suffix.script", "10abc down 0 1 1\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::string dir = Dir().string();
    const Case cases[] = {
        {{"--script", dir + "/folder"}, "can't read the script \"" + dir + "/folder\": it is a folder"},
        {{"--script", dir + "/none.script"}, "No such file or directory"},
        {{"--script", dir + "/fraction.script"}, "fraction.script:1: the frame must be a whole number from 1 on, not \"10.5\""},
        {{"--script", dir + "/suffix.script"}, "suffix.script:1: the frame must be a whole number from 1 on, not \"10abc\""},
        {{"--scene", dir + "/folder"}, "can't read the scene \"" + dir + "/folder\": it is a folder"},
        {{"--content", dir + "/none"}, "the content folder \"" + dir + "/none\" is not a folder"},
        // Every later save would fail.
        {{"--data-dir", dir + "/a-file"}, "can't keep the settings in \"" + dir + "/a-file\": it is not a folder"},
        {{"--data-dir", dir + "/a-file/below"}, "can't keep the settings in \"" + dir + "/a-file/below\""},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Riposte(c.arguments);
        EXPECT_EQ(result.status, BAD_INPUT) << c.arguments[1] << "\n" << result.err;
        EXPECT_NE(LastLine(result.err).find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(LastLine(result.err).rfind("riposte: ", 0), 0u) << result.err;
        EXPECT_EQ(result.out.find("run_finished"), std::string::npos) << "no run: " << result.out;
    }
}

// A faulty content file stops the run before its first frame, with the file that holds the fault
// (not the scene that was asked for), the line and column, and the JSON path.
TEST_F(ProgramTest, FaultyContentStopsTheRunWithItsOwnStatus) {
    const std::filesystem::path content = Dir() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "templates");
    WriteFile(Dir() / "broken.json", "{ \"objects\": [ ");
    WriteFile(content / "build.json", R"({ "scenes": ["scenes/one.json"] })");
    WriteFile(content / "scenes" / "one.json", R"({ "objects": [ { "instance": "Hud" } ] })");
    WriteFile(content / "templates" / "hud.json", R"({ "templates": [ { "name": "Hud", "componentz": [] } ] })");
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::string dir = Dir().string();
    const Case cases[] = {
        {{"--scene", dir + "/broken.json"}, dir + "/broken.json:1:16: /: not valid JSON"},
        {{"--content", content.string()}, (content / "templates" / "hud.json").string() + ":1:35: /templates/0/componentz: unknown entry"},
        {{"--content", content.string(), "--scene", dir + "/broken.json"},
         (content / "templates" / "hud.json").string() + ":1:35: /templates/0/componentz"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Riposte(c.arguments);
        EXPECT_EQ(result.status, BAD_CONTENT) << result.err;
        EXPECT_EQ(LastLine(result.err).rfind("riposte: " + c.reason, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "") << "no run: " << result.out;
    }
    // With the template mended, the build names a scene that is not there.
    WriteFile(content / "templates" / "hud.json", R"({ "templates": [ { "name": "Hud" } ] })");
    WriteFile(content / "build.json", R"({ "scenes": ["scenes/one.json", "scenes/two.json"] })");
    const ProgramResult missing = Riposte({"--content", content.string()});
    EXPECT_EQ(missing.status, BAD_CONTENT);
    EXPECT_NE(
        LastLine(missing.err).find((content / "build.json").string() + ":1:33: /scenes/1: the scene \"scenes/two.json\" can't be read"),
        std::string::npos)
        << missing.err;
}

TEST_F(ProgramTest, AnEventLogThatCantBeWrittenFailsTheRun) {
    std::error_code ec;
    const bool haveFullDevice = std::filesystem::exists("/dev/full", ec);
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path stdoutFile;
        const char* reason;
    };
    std::vector<Case> cases = {
        {{"--event-log", (Dir() / "missing" / "log.jsonl").string()}, {}, "No such file or directory"},
        {{"--event-log", Dir().string()}, {}, "it is a folder"},
    };
    if (haveFullDevice) {
        cases.push_back({{"--event-log", "/dev/full"}, {}, "couldn't be written to \"/dev/full\": No space left on device"});
        cases.push_back({{}, "/dev/full", "couldn't be written to standard output: No space left on device"});
    }
    for (const Case& c : cases) {
        const ProgramResult result = Riposte(c.arguments, c.stdoutFile);
        EXPECT_EQ(result.status, WRITE_FAILED) << result.err;
        EXPECT_NE(LastLine(result.err).find(c.reason), std::string::npos) << result.err;
    }
}

// A button bound to an operation that does not exist: the binding fails with an error, the
// run goes on to its end and says so by its status.
TEST_F(ProgramTest, ErrorsLoggedDuringTheRunFailIt) {
    WriteFile(Dir() / "bad-binding.json", R"({ "objects": [ { "name": "Ui", "components": [
        { "type": "Engine.UI.Button", "onClickTargets": ["Ui"], "onClickOperations": ["Nothing.Here"] } ] } ] })");
    const ProgramResult result = Riposte({"--scene", (Dir() / "bad-binding.json").string(), "--frames", "2"});
    EXPECT_EQ(result.status, ERRORS_LOGGED) << result.err;
    EXPECT_EQ(LastLine(result.out), "{\"frame\":2,\"time\":0.033333,\"event\":\"run_finished\",\"frames\":2,\"errors\":1,\"warnings\":0}");
    EXPECT_NE(result.err.find("[error] Engine.UI.Button on 'Ui', onClick [0]: no operation is named"), std::string::npos) << result.err;
    // The event log has it too, in the place it happened: the scene's creation, before the load is told.
    const auto error =
        result.out.find(R"({"frame":0,"time":0.0,"event":"error","message":"Engine.UI.Button on 'Ui', onClick [0]: no operation is named)");
    ASSERT_NE(error, std::string::npos) << result.out;
    EXPECT_LT(error, result.out.find(R"("event":"scene_loaded")")) << result.out;
    EXPECT_EQ(LastLine(result.err), "riposte: the run logged 1 error (see above)");
}

// cmake --install puts the program and its content where they find each other, and the
// installation still works when its folder is moved. The content's text faces go with it, with
// their licence. A lone copy of the program says where it looked.
TEST_F(ProgramTest, AnInstalledCopyFindsItsContentWhereverItIsMoved) {
    const std::filesystem::path prefix = Dir() / "prefix";
    const ProgramResult install = ProgramRun::Run(RIPOSTE_CMAKE, {"--install", RIPOSTE_BUILD_DIR, "--prefix", prefix.string()}, Dir());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LICENSE"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share/riposte/content/fonts" / file)) << file;
    }
    const std::filesystem::path moved = Dir() / "moved";
    std::filesystem::rename(prefix, moved);
    const ProgramResult run =
        ProgramRun::Run(moved / "bin" / "riposte", {"--frames", "20", "--data-dir", (Dir() / "data").string()}, Dir());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"event\":\"touch\""), std::string::npos) << "the built-in scene and script ran: " << run.out;

    std::filesystem::create_directories(Dir() / "alone");
    std::filesystem::copy_file(moved / "bin" / "riposte", Dir() / "alone" / "riposte");
    const ProgramResult alone = ProgramRun::Run(Dir() / "alone" / "riposte", {"--data-dir", (Dir() / "data").string()}, Dir());
    EXPECT_EQ(alone.status, BAD_INPUT);
    EXPECT_NE(alone.err.find("can't find the content folder (looked in \"" + (Dir() / "alone" / "content").string()), std::string::npos)
        << alone.err;
    const ProgramResult told = ProgramRun::Run(
        Dir() / "alone" / "riposte",
        {"--content", (moved / "share" / "riposte" / "content").string(), "--frames", "1", "--data-dir", (Dir() / "data").string()}, Dir());
    EXPECT_EQ(told.status, 0) << told.err;
}

}  // namespace
