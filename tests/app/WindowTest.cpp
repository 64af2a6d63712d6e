// The game in a real window on a virtual display, drawn by Mesa's software renderer: what it
// shows, and that its recorded input replays headless to the same event log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/VirtualDisplay.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;
using testing_support::VirtualDisplay;

namespace {

const std::filesystem::path WINDOW_FILES = std::filesystem::path(RIPOSTE_APP_TESTS) / "window";
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        stbi_image_free(data);
    }
    return p;
}

std::size_t DistinctColours(const Picture& p) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    return colours.size();
}

// Red fringes in the outer fifths of the picture, where the scene has nothing red (blue walls, a
// grey floor, a dark background): the aberration pushes red out of the edges of what is there.
std::size_t RedFringePixels(const Picture& p) {
    std::size_t count = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (x > p.width / 5 && x < p.width - p.width / 5) continue;
            const unsigned char* c = p.At(x, y);
            if (c[0] > c[2] + 20 && c[0] > c[1] + 20) ++count;
        }
    }
    return count;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log without its first line, which names the script file and the frame count.
std::string WithoutRunStarted(const std::string& log) { return log.substr(log.find('\n') + 1); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RIPOSTE_SKIP_WITHOUT_PROCESSES();
        display = std::make_unique<VirtualDisplay>(WIDTH, HEIGHT);
        if (!display->Running()) GTEST_SKIP() << "no virtual display for the window test: " << display->Problem();
        // A folder of this process's own: runs of the suite from other checkouts share /tmp.
        dir = world.TempDir() / ("window-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }

    // `scene` null: the build.
    ProgramResult Riposte(std::vector<std::string> arguments, bool windowed = true, const char* scene = "dash-scene.json") {
        if (scene) arguments.insert(arguments.end(), {"--scene", (WINDOW_FILES / scene).string()});
        arguments.insert(arguments.end(), {"--data-dir", (dir / "data").string()});
        return WithoutDataDir(arguments, windowed);
    }
    // The player's own data folder is dir/xdg/riposte, and HOME is dir/home.
    ProgramResult WithoutDataDir(const std::vector<std::string>& arguments, bool windowed) {
        std::filesystem::create_directories(dir / "home");
        std::vector<std::string> environment = {"HOME=" + (dir / "home").string(), "XDG_DATA_HOME=" + (dir / "xdg").string()};
        if (windowed) {
            const std::vector<std::string> window = ProgramRun::WindowEnvironment(display->Display());
            environment.insert(environment.end(), window.begin(), window.end());
        }
        return ProgramRun::Run(ProgramRun::Riposte(), arguments, dir, {}, environment);
    }

    Picture ScreenshotAfter(int frames) {
        const std::filesystem::path file = dir / ("after-" + std::to_string(frames) + ".png");
        // The dash, with every frame a sixtieth of a second however busy the machine: slow motion
        // runs on real time, and slow frames would end it before the frame looked at.
        const std::filesystem::path script = dir / "timed-dash.script";
        {
            std::ifstream dash(WINDOW_FILES / "dash.script");
            std::ofstream timed(script);
            timed << dash.rdbuf();
            for (int frame = 1; frame <= frames; ++frame) timed << frame << " time 0.0166667\n";
        }
        const ProgramResult run = Riposte({"--script", script.string(), "--frames", std::to_string(frames), "--screenshot", file.string(),
                                           "--event-log", (dir / "log.jsonl").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("in a window"), std::string::npos) << run.err;
        return Load(file);
    }

    testing_support::TestWorld world;
    std::unique_ptr<VirtualDisplay> display;
    std::filesystem::path dir;
};

TEST_F(WindowTest, TheSceneIsDrawnAndTheAberrationShowsWhileSlowMotionRuns) {
    const Picture before = ScreenshotAfter(8);  // before the press
    const Picture slow = ScreenshotAfter(60);   // aiming, in slow motion for most of a second
    const Picture after = ScreenshotAfter(70);  // the release: the dash starts, slow motion ends
    for (const Picture* p : {&before, &slow, &after}) {
        ASSERT_EQ(p->width, WIDTH);
        ASSERT_EQ(p->height, HEIGHT);
        EXPECT_GT(DistinctColours(*p), 50u) << "the scene is drawn, not one colour";
    }
    const std::size_t calm = RedFringePixels(before);
    const std::size_t split = RedFringePixels(slow);
    EXPECT_LT(calm, 50u) << "no aberration before slow motion";
    EXPECT_GT(split, calm + 500) << "the aberration splits the colours at the edges in slow motion";
}

TEST_F(WindowTest, ARecordedWindowedRunReplaysHeadlessToTheSameEventLog) {
    const std::filesystem::path recording = dir / "recorded.script";
    const ProgramResult windowed = Riposte({"--script", (WINDOW_FILES / "dash.script").string(), "--frames", "90", "--record",
                                            recording.string(), "--event-log", (dir / "window.jsonl").string()});
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    ASSERT_NE(windowed.err.find("in a window"), std::string::npos) << windowed.err;

    const ProgramResult replayed =
        Riposte({"--headless", "--script", recording.string(), "--frames", "90", "--event-log", (dir / "replay.jsonl").string()}, false);
    ASSERT_EQ(replayed.status, 0) << replayed.err;

    const std::string original = ReadFile(dir / "window.jsonl");
    const std::string replay = ReadFile(dir / "replay.jsonl");
    EXPECT_NE(original.find("\"event\":\"release\""), std::string::npos) << "the gesture reached the game:\n" << original;
    EXPECT_EQ(WithoutRunStarted(replay), WithoutRunStarted(original));
    // The window's frames were measured, not the headless 1/60 s: the replay used the recorded times.
    const ProgramResult fixedTimes = Riposte({"--headless", "--script", (WINDOW_FILES / "dash.script").string(), "--frames", "90",
                                              "--event-log", (dir / "fixed.jsonl").string()},
                                             false);
    ASSERT_EQ(fixedTimes.status, 0) << fixedTimes.err;
    EXPECT_NE(WithoutRunStarted(ReadFile(dir / "fixed.jsonl")), WithoutRunStarted(original));
}

// Keys a windowed run was fed are in its recording, and the replay feeds them in the same frames:
// each Space press is reported (the scene has no main camera to shake), a held shift key and a
// dash go with them. The window's size is recorded too, so that the press on the button in its
// corner lands on the button in the replay's layout as well.
TEST_F(WindowTest, ARecordingWithKeysReplaysHeadlessToTheSameEventLog) {
    const std::filesystem::path recording = dir / "keys-recorded.script";
    const ProgramResult windowed = Riposte({"--script", (WINDOW_FILES / "keys.script").string(), "--frames", "90", "--record",
                                            recording.string(), "--event-log", (dir / "window.jsonl").string()},
                                           true, "keys-scene.json");
    ASSERT_EQ(windowed.status, 1) << windowed.err;  // the two reports of the missing camera
    ASSERT_NE(windowed.err.find("in a window"), std::string::npos) << windowed.err;
    const std::string recorded = ReadFile(recording);
    for (const char* line : {"\n1 screen 1280 720\n", "\n5 key down space\n", "\n6 key up space\n", "\n20 key down left shift\n",
                             "\n40 key up left shift\n", "\n80 down 1000 1180 670\n", "\n80 up 1000 1180 670\n"}) {
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;
    }

    const ProgramResult replayed =
        Riposte({"--headless", "--script", recording.string(), "--frames", "90", "--event-log", (dir / "replay.jsonl").string()}, false,
                "keys-scene.json");
    ASSERT_EQ(replayed.status, 1) << replayed.err;
    const std::string original = ReadFile(dir / "window.jsonl");
    EXPECT_NE(original.find(R"({"frame":5,)"), std::string::npos) << original;
    EXPECT_NE(original.find(R"("event":"error","message":"MainCamera has not been found in the scene"})"), std::string::npos) << original;
    EXPECT_NE(original.find(R"("event":"dash_performed")"), std::string::npos) << original;
    const auto restart = original.find(R"("event":"restart_asked")");
    ASSERT_NE(restart, std::string::npos) << "the button was pressed:\n" << original;
    EXPECT_EQ(original.compare(original.rfind('\n', restart) + 1, 12, R"({"frame":80,)"), 0) << original;
    EXPECT_EQ(WithoutRunStarted(ReadFile(dir / "replay.jsonl")), WithoutRunStarted(original));
}

TEST_F(WindowTest, WithoutADisplayTheRunSaysSoAndGoesOnHeadless) {
    const ProgramResult run = Riposte({"--frames", "5", "--record", (dir / "never.script").string()}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("5 frames headless"), std::string::npos) << run.err;
    // Whatever was asked: one line that says why.
    const ProgramResult plain = Riposte({"--frames", "5"}, false);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err.rfind("riposte: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n", 0), 0u) << plain.err;

    // A display that is named but not there: SDL's reason, and the headless run.
    const ProgramResult missing =
        ProgramRun::Run(ProgramRun::Riposte(),
                        {"--frames", "5", "--scene", (WINDOW_FILES / "dash-scene.json").string(), "--data-dir", (dir / "data").string()},
                        dir, {}, {"DISPLAY=:9999"});
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_NE(missing.err.find("running headless"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("5 frames headless"), std::string::npos) << missing.err;

    // A screenshot can't be had headless: the run says so in its status.
    const ProgramResult shot = Riposte({"--frames", "5", "--screenshot", (dir / "shot.png").string()}, false);
    EXPECT_EQ(shot.status, 4) << shot.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

// A script whose every frame has its time line: a window runs the frames it says, not the ones
// it measures, so that two runs draw the same picture and log what a headless replay logs.
TEST_F(WindowTest, TwoWindowRunsOfAScriptWithTimeLinesDrawTheSamePixels) {
    std::string script = ReadFile(WINDOW_FILES / "dash.script");
    // Uneven frames, unlike what the window would measure: a thirtieth, then a hundred-and-twentieth.
    for (int frame = 1; frame <= 60; ++frame) script += std::to_string(frame) + (frame % 2 ? " time 0.0333333 \n" : " time 0.00833333\n");
    const std::filesystem::path timed = dir / "timed.script";
    std::ofstream(timed) << script;

    std::vector<Picture> pictures;
    for (const char* name : {"first", "second"}) {
        const std::filesystem::path shot = dir / (std::string(name) + ".png");
        const ProgramResult run = Riposte({"--script", timed.string(), "--frames", "45", "--screenshot", shot.string(), "--event-log",
                                           (dir / (std::string(name) + ".jsonl")).string()});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_NE(run.err.find("in a window"), std::string::npos) << run.err;
        pictures.push_back(Load(shot));
    }
    ASSERT_EQ(pictures[0].width, WIDTH);
    EXPECT_GT(DistinctColours(pictures[0]), 50u) << "the scene is drawn, not one colour";
    EXPECT_TRUE(pictures[0].rgb == pictures[1].rgb) << "the two runs drew different pictures";
    const std::string first = ReadFile(dir / "first.jsonl");
    EXPECT_EQ(ReadFile(dir / "second.jsonl"), first);
    EXPECT_NE(first.find("\"event\":\"slow_motion_entered\""), std::string::npos) << first;

    const ProgramResult headless =
        Riposte({"--headless", "--script", timed.string(), "--frames", "45", "--event-log", (dir / "headless.jsonl").string()}, false);
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(WithoutRunStarted(ReadFile(dir / "headless.jsonl")), WithoutRunStarted(first));
}

// The bot plays the build in the window and its gestures are recorded: the replay, without
// --frames, runs to the recording's last frame and plays the same game. Both start from a fresh
// record: the window's own folder is new, and the replay keeps one in memory.
TEST_F(WindowTest, ABotsRecordedWindowedRunReplaysToTheSameGame) {
    const std::filesystem::path recording = dir / "bot.script";
    const ProgramResult windowed = Riposte(
        {"--autoplay", "--levels", "1", "--record", recording.string(), "--event-log", (dir / "window.jsonl").string()}, true, nullptr);
    ASSERT_EQ(windowed.status, 0) << windowed.err;
    ASSERT_NE(windowed.err.find("in a window"), std::string::npos) << windowed.err;
    const std::string recorded = ReadFile(recording);
    EXPECT_NE(recorded.find(" down 64 "), std::string::npos) << "the bot's finger is in the recording:\n" << recorded;
    EXPECT_NE(recorded.find(" up 64 "), std::string::npos) << recorded;

    const ProgramResult replayed =
        WithoutDataDir({"--headless", "--script", recording.string(), "--event-log", (dir / "replay.jsonl").string()}, false);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const std::string original = ReadFile(dir / "window.jsonl");
    EXPECT_NE(original.find(R"("event":"level_ended","victory":true)"), std::string::npos) << original;
    EXPECT_EQ(WithoutRunStarted(ReadFile(dir / "replay.jsonl")), WithoutRunStarted(original));
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg")) << "the replay kept its record in memory";
}

// A window plays with the player's own record when no folder is given: the restart button's
// save lands in it.
TEST_F(WindowTest, AWindowKeepsThePlayersRecord) {
    const ProgramResult windowed = WithoutDataDir(
        {"--scene", (WINDOW_FILES / "keys-scene.json").string(), "--script", (WINDOW_FILES / "keys.script").string(), "--frames", "90"},
        true);
    ASSERT_NE(windowed.err.find("in a window"), std::string::npos) << windowed.err;
    ASSERT_NE(windowed.out.find(R"("event":"save_written")"), std::string::npos) << windowed.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "xdg" / "riposte" / "settings.json"));
}

// A recording that can't be made or written fails the run with the system's reason; nothing
// runs headless in its place.
TEST_F(WindowTest, ARecordingThatCantBeWrittenSaysWhy) {
    struct Case {
        std::string file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {(dir / "missing" / "input.script").string(),
         "riposte: can't write the recording to \"" + (dir / "missing" / "input.script").string() + "\": No such file or directory"},
        {dir.string(), "riposte: can't write the recording to \"" + dir.string() + "\": it is a folder"},
    };
    std::error_code ec;
    if (std::filesystem::exists("/dev/full", ec)) {
        cases.push_back({"/dev/full", "riposte: the recording couldn't be written to \"/dev/full\": No space left on device"});
    }
    for (const Case& c : cases) {
        const ProgramResult run = Riposte({"--script", (WINDOW_FILES / "dash.script").string(), "--frames", "20", "--record", c.file});
        EXPECT_EQ(run.status, 4) << run.err;
        EXPECT_EQ(run.err.find("headless"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason + "\n"), std::string::npos) << run.err;
    }
}

}  // namespace
