// A live reload that does not check, in a real window on a virtual display: the window watches
// its content folder, a file is broken while the game plays, and the screenshot shows the
// errors' panel over the game (its headline's warm red at the top), which a run left alone
// does not.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
// Time lines pace the window at a sixtieth of a second a frame: five seconds to break a file in.
constexpr int FRAMES = 300;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels of the panel's headline colour in the band at the top of the screenshot (the HUD's
// charges there are orange, with far less blue); -1 when it can't be read.
int HeadlinePixels(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return -1;
    int count = 0;
    for (int y = 0; y < height / 6; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* c =
                data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            if (c[0] > 200 && c[1] > 100 && c[1] < 175 && c[2] > 80 && c[2] < 150) ++count;
        }
    }
    stbi_image_free(data);
    return count;
}

TEST(ReloadErrorsWindowTest, ABrokenSaveShowsItsErrorsOverTheGame) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();
    testing_support::VirtualDisplay display(WIDTH, HEIGHT);
    if (!display.Running()) GTEST_SKIP() << "no virtual display for the window test: " << display.Problem();
    testing_support::TestWorld world;
    const std::filesystem::path dir = world.TempDir();
    const std::filesystem::path script = dir / "paced.script";
    {
        std::ofstream out(script);
        for (int frame = 1; frame <= FRAMES; ++frame) out << frame << " time 0.0166667\n";
    }
    const std::filesystem::path enemies = std::filesystem::path("templates") / "enemies.json";
    const std::string good = ReadFile(std::filesystem::path(RIPOSTE_CONTENT_DIR) / enemies);
    std::string broken = good;
    const std::size_t at = broken.find("\"meleeDamage\": 1");
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, 16, "\"meleeDamage\": \"lots\"");

    for (const bool breaking : {false, true}) {
        SCOPED_TRACE(breaking ? "a broken save" : "left alone");
        const std::filesystem::path run = dir / (breaking ? "broken" : "alone");
        std::filesystem::create_directories(run);
        std::filesystem::copy(RIPOSTE_CONTENT_DIR, run / "content", std::filesystem::copy_options::recursive);
        const std::filesystem::path log = run / "log.jsonl";
        const std::filesystem::path shot = run / "shot.png";
        // Broken once the game plays (the first frame plays the music), when the window watches
        // the folder: a change before it began to watch is what it starts from.
        const auto breakWhenPlaying = [&] {
            if (!breaking) return;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ReadFile(log).find("\"frame\":1,") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::ofstream(run / "content" / enemies, std::ios::binary) << broken;
        };
        const ProgramResult result =
            ProgramRun::Run(ProgramRun::Riposte(),
                            {"--content", (run / "content").string(), "--script", script.string(), "--frames", std::to_string(FRAMES),
                             "--screenshot", shot.string(), "--event-log", log.string(), "--data-dir", (run / "data").string()},
                            run, {}, ProgramRun::WindowEnvironment(display.Display()), breakWhenPlaying);
        ASSERT_NE(result.err.find("in a window"), std::string::npos) << result.err;
        const std::string events = ReadFile(log);
        EXPECT_EQ(events.find("reload_failed") != std::string::npos, breaking) << events;
        EXPECT_EQ(events.find("content_reloaded"), std::string::npos) << events;
        const int headline = HeadlinePixels(shot);
        ASSERT_GE(headline, 0) << "the screenshot " << shot << " can't be read; " << result.err;
        if (breaking) {
            EXPECT_NE(result.err.find("templates/enemies.json:"), std::string::npos) << "logged: " << result.err;
            EXPECT_GT(headline, 100) << "the panel's headline, in " << shot << "\n" << events;
        } else {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_LT(headline, 20) << "nothing of that colour without the panel, in " << shot;
        }
    }
}

}  // namespace
