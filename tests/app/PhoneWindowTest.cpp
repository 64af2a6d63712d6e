// The game in a window the shape of a phone held upright (390 x 844), on a virtual display: the
// character is on the screen below the HUD before and after a dash, and the exit door, off the
// screen at that width, has its marker at the edge.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

constexpr int WIDTH = 390;
constexpr int HEIGHT = 844;

struct Counts {
    int character = 0;   // the character's orange
    int exitMarker = 0;  // the marker's green text
};

// Counts colours in a screenshot; an empty result when it can't be read.
std::optional<Counts> CountColours(const std::filesystem::path& file, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return std::nullopt;
    Counts counts;
    // Below the HUD and the tutorial hint, whose finger icon is orange too.
    for (int y = height / 4; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* c =
                data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            if (c[0] > 180 && c[1] > 80 && c[1] < 180 && c[2] < 90) ++counts.character;
            if (c[1] > 200 && c[0] < 160 && c[2] < 190 && c[2] > 60) ++counts.exitMarker;
        }
    }
    stbi_image_free(data);
    return counts;
}

TEST(PhoneWindowTest, UprightTheCharacterIsInViewBeforeAndAfterADashAndTheExitIsPointedTo) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();
    testing_support::VirtualDisplay display(900, 900);
    if (!display.Running()) GTEST_SKIP() << "no virtual display for the window test: " << display.Problem();
    testing_support::TestWorld world;
    const std::filesystem::path dir = world.TempDir();
    // The dash, and every frame a sixtieth of a second however busy the machine.
    const std::filesystem::path script = dir / "portrait-dash.script";
    {
        std::ifstream dash(std::filesystem::path(RIPOSTE_APP_TESTS) / "window" / "portrait-dash.script");
        std::ofstream out(script);
        out << dash.rdbuf();
        for (int frame = 1; frame <= 60; ++frame) out << frame << " time 0.0166667\n";
    }
    for (const int frames : {8, 60}) {
        SCOPED_TRACE(frames);
        const std::filesystem::path shot = dir / ("portrait-" + std::to_string(frames) + ".png");
        const ProgramResult run =
            ProgramRun::Run(ProgramRun::Riposte(),
                            {"--window-size", "390x844", "--script", script.string(), "--frames", std::to_string(frames), "--screenshot",
                             shot.string(), "--data-dir", (dir / "data").string(), "--event-log", (dir / "log.jsonl").string()},
                            dir, {}, ProgramRun::WindowEnvironment(display.Display()));
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_NE(run.err.find("in a window"), std::string::npos) << run.err;
        int width = 0;
        int height = 0;
        const auto counts = CountColours(shot, width, height);
        ASSERT_TRUE(counts) << "no screenshot at " << shot;
        EXPECT_EQ(width, WIDTH);
        EXPECT_EQ(height, HEIGHT);
        EXPECT_GT(counts->character, 200) << "the character is drawn below the HUD";
        EXPECT_GT(counts->exitMarker, 20) << "the exit's marker is drawn";
    }
}

}  // namespace
