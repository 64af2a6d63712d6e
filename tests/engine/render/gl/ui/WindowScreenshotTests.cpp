// The user interface in a real window: the program runs a scene with a charge row under Xvfb
// (Mesa's software renderer), and the screenshot shows the row, the label and the slider where
// the content puts them, and a picture read from a PNG with its image's colour and fill.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "support/MediaFiles.h"
#include "support/VirtualDisplay.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // (x, y) from the top-left corner, as the content's anchors count down from the top here.
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool Near(std::array<int, 3> pixel, std::array<int, 3> expected, int tolerance = 12) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(pixel[static_cast<std::size_t>(c)] - expected[static_cast<std::size_t>(c)]) > tolerance) return false;
    }
    return true;
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A server of its own on a number it picks as free: xvfb-run's guess of a free number
        // races with the other window tests that run at the same time.
        _display = std::make_unique<testing_support::VirtualDisplay>(1280, 720);
        if (!_display->Running()) GTEST_SKIP() << "no virtual display for the window test: " << _display->Problem();
        // Named after the test: the tests of this file run at once in processes of their own, where
        // the seed and even the fixture's address may be the same.
        _dir = std::filesystem::temp_directory_path() /
               ("riposte-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    // Runs `scene` for `frames` frames with a dash to the right (and the script lines `more`)
    // and reads the screenshot; empty on failure. The content beside the program unless
    // `content` is given; what the run said goes to `log`.
    Picture Shoot(const std::string& scene, int frames, const std::string& more = "", const std::filesystem::path& content = {},
                  std::string* log = nullptr) {
        const std::filesystem::path shot = _dir / "shot.png";
        // A window plays no gesture of its own: the dash that spends a charge is scripted.
        const std::filesystem::path script = _dir / "dash.script";
        std::ofstream out(script);
        out << "10 down 0 200 300\n11 move 0 212 300\n12 move 0 224 301\n13 move 0 236 302\n"
               "14 move 0 248 302\n15 up 0 254 302\n"
            << more;
        // Every frame a sixtieth of a second, however busy the machine: the charge's refill and
        // fill animation are then where the checks look for them.
        for (int frame = 1; frame <= frames; ++frame) out << frame << " time 0.0166667\n";
        out.close();
        // In the sanitizer build the software GL driver leaves a small allocation behind when it is
        // unloaded at exit, where no suppression can name it; this test checks pixels, and the
        // drawing code's own memory is checked by the tests that build its triangles headless.
        const std::string command =
            "cd '" + _dir.string() +
            "' && ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy DISPLAY=" + _display->Display() + " '" +
            std::string(RIPOSTE_EXECUTABLE) + "' --scene '" + scene + "' --script '" + script.string() + "' --data-dir '" + _dir.string() +
            "' --screenshot '" + shot.string() + "' --frames " + std::to_string(frames) +
            (content.empty() ? std::string() : " --content '" + content.string() + "'") + " > run.log 2>&1";
        const int status = std::system(command.c_str());
        if (log) {
            std::ifstream said(_dir / "run.log");
            *log = std::string(std::istreambuf_iterator<char>(said), {});
        }
        Picture picture;
        if (status != 0) {
            std::ifstream log(_dir / "run.log");
            ADD_FAILURE() << "the program failed:\n" << std::string(std::istreambuf_iterator<char>(log), {});
            return picture;
        }
        int channels = 0;
        unsigned char* data = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!data) {
            ADD_FAILURE() << "no screenshot at " << shot;
            return picture;
        }
        picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
        stbi_image_free(data);
        return picture;
    }

    // The title's red word: how many of its line's pixels have the tag's colour.
    static int RedTitlePixels(const Picture& picture) {
        int red = 0;
        for (int y = 40; y < 100; ++y) {
            for (int x = 240; x < 940; ++x) red += Near(picture.At(x, y), {255, 80, 80}, 30) ? 1 : 0;
        }
        return red;
    }

    std::unique_ptr<testing_support::VirtualDisplay> _display;
    std::filesystem::path _dir;
};

// 8 × 8 pixels in four quadrants: red and clear above, half-clear blue and green below.
std::string QuadrantsPng() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::array<std::uint8_t, 4> quadrant[2][2] = {{{{255, 0, 0, 255}}, {{0, 0, 0, 0}}},
                                                                {{{0, 0, 255, 128}}, {{0, 255, 0, 255}}}};
            const auto& pixel = quadrant[y / 4][x / 4];
            rgba.insert(rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return testing_support::PngBytes(8, 8, rgba);
}

// A picture drawn whole at (100, 100), 200 pixels square, and again at (400, 100) tinted and
// filled to its left half, on a grey background.
const char* const PICTURE_SCENE = R"({
  "assets": [ { "type": "Engine.UI.Sprite", "name": "Quadrants", "file": "quadrants.png" } ],
  "objects": [
    { "name": "Main Camera", "components": [
        { "type": "Engine.Render.Camera", "isMain": true, "backgroundColor": [0.5, 0.5, 0.5, 1] } ] },
    { "name": "Canvas", "layer": "UI", "components": [
        { "type": "Engine.UI.Canvas", "renderMode": "ScreenSpace", "referenceResolution": [1280, 720], "matchShortSide": true } ],
      "children": [
        { "name": "Whole", "layer": "UI", "components": [
            { "type": "Engine.UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "anchoredPosition": [100, -100], "sizeDelta": [200, 200] },
            { "type": "Engine.UI.Image", "sprite": "Quadrants" } ] },
        { "name": "Tinted Half", "layer": "UI", "components": [
            { "type": "Engine.UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "anchoredPosition": [400, -100], "sizeDelta": [200, 200] },
            { "type": "Engine.UI.Image", "sprite": "Quadrants", "color": [0.5, 1, 1, 1], "imageType": "Filled",
              "fillMethod": "Horizontal", "fillAmount": 0.5 } ] } ] }
  ]
})";

TEST_F(WindowScreenshotTest, TheChargeRowLabelAndSliderAreDrawnWhereTheContentPutsThem) {
    const Picture picture = Shoot(std::string(RIPOSTE_SOURCE_DIR) + "/tests/engine/render/gl/ui/window/charge-row-scene.json", 60);
    ASSERT_GT(picture.width, 400);
    ASSERT_GT(picture.height, 200);
    const std::array<int, 3> charge{51, 230, 255};  // the charges' colour, (0.2, 0.9, 1)
    const std::array<int, 3> background = picture.At(picture.width / 2, 5);

    // The row hangs 40 pixels from the top-left corner; charges are 50 pixels square, 60 apart.
    // The scene's player starts with two charges and its scripted dash spends one: the first is
    // full, the third was never there.
    EXPECT_TRUE(Near(picture.At(65, 65), charge)) << "the first charge, full";
    EXPECT_TRUE(Near(picture.At(42, 42), charge)) << "its corner: a radial fill at 1 covers the square";
    EXPECT_TRUE(Near(picture.At(185, 65), background)) << "the third charge, empty";
    EXPECT_TRUE(Near(picture.At(30, 65), background)) << "left of the row";
    EXPECT_TRUE(Near(picture.At(65, 100), background)) << "below the row";

    // The slider sits 40 pixels in from the lower-right corner, 300 wide, filled to 0.6.
    const int sliderY = picture.height - 50;
    const int sliderLeft = picture.width - 340;
    EXPECT_TRUE(Near(picture.At(sliderLeft + 100, sliderY), {255, 204, 51})) << "the filled part";
    EXPECT_FALSE(Near(picture.At(sliderLeft + 250, sliderY), {255, 204, 51})) << "past the value";

    // The title's red word: somewhere in its line, the tag's colour.
    EXPECT_GT(RedTitlePixels(picture), 50) << "the <color=#ff5050> word is drawn in its colour";
}

// The text's faces come with the content the program plays, not from the machine's fonts: a copy
// of the content draws the title, and the same copy without its fonts/ folder draws none (and
// says why), though the machine may have the same faces installed.
TEST_F(WindowScreenshotTest, LabelsAreDrawnInTheFacesOfTheContentPlayed) {
    const std::string scene = std::string(RIPOSTE_SOURCE_DIR) + "/tests/engine/render/gl/ui/window/charge-row-scene.json";
    struct Case {
        const char* name;
        bool withFonts;
    };
    for (const Case c : {Case{"with its fonts", true}, Case{"without its fonts", false}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path content = _dir / (c.withFonts ? "content" : "content-without-fonts");
        std::filesystem::copy(RIPOSTE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        if (!c.withFonts) std::filesystem::remove_all(content / "fonts");
        std::string log;
        const Picture picture = Shoot(scene, 30, "", content, &log);
        ASSERT_GT(picture.width, 940);
        if (c.withFonts) {
            EXPECT_GT(RedTitlePixels(picture), 50) << log;
        } else {
            EXPECT_EQ(RedTitlePixels(picture), 0);
            EXPECT_NE(log.find("No user-interface font"), std::string::npos) << log;
        }
    }
}

TEST_F(WindowScreenshotTest, TheGamesHudDrawsTheChargeRowInTheTopLeftCornerOfTheTutorial) {
    // Before the scripted dash: what a frame shows then does not depend on how fast frames come.
    const Picture picture = Shoot(std::string(RIPOSTE_CONTENT_DIR) + "/scenes/tutorial.json", 5);
    ASSERT_EQ(picture.width, 1280) << "the layout is made for this screen: one canvas unit a pixel";
    ASSERT_EQ(picture.height, 720);
    const std::array<int, 3> charge{255, 179, 51};  // the charges' colour, (1, 0.7, 0.2)
    // The row hangs 32 pixels from the top-left corner: the player's three charges, full, 48
    // pixels square and 64 apart.
    for (const int left : {32, 96, 160}) {
        EXPECT_TRUE(Near(picture.At(left + 24, 56), charge)) << "the charge at " << left;
        EXPECT_TRUE(Near(picture.At(left + 2, 34), charge)) << "its top-left corner, at " << left;
        EXPECT_FALSE(Near(picture.At(left + 56, 56), charge)) << "the gap after it, at " << left;
    }
    EXPECT_FALSE(Near(picture.At(28, 56), charge)) << "left of the row";
    EXPECT_FALSE(Near(picture.At(56, 88), charge)) << "below the row";
}

TEST_F(WindowScreenshotTest, APictureIsDrawnFromItsPngWithItsImagesColourAndFill) {
    std::ofstream(_dir / "quadrants.png", std::ios::binary) << QuadrantsPng();
    std::ofstream(_dir / "picture-scene.json") << PICTURE_SCENE;
    const Picture picture = Shoot((_dir / "picture-scene.json").string(), 5);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const std::array<int, 3> grey = picture.At(1000, 600);
    ASSERT_TRUE(Near(grey, {128, 128, 128}, 3)) << "the camera's background";

    // The whole picture: each quadrant's middle is its colour, the clear one shows the background,
    // the half-clear one half of each.
    EXPECT_TRUE(Near(picture.At(150, 150), {255, 0, 0})) << "red, upper left";
    EXPECT_TRUE(Near(picture.At(250, 150), grey)) << "clear, upper right";
    EXPECT_TRUE(Near(picture.At(150, 250), {64, 64, 191})) << "half-clear blue, lower left";
    EXPECT_TRUE(Near(picture.At(250, 250), {0, 255, 0})) << "green, lower right";
    EXPECT_TRUE(Near(picture.At(90, 150), grey)) << "left of the picture";
    // Where red meets clear the two blend, red over grey: no dark fringe from the clear texels.
    const std::array<int, 3> edge = picture.At(199, 150);
    EXPECT_TRUE(Near(edge, {192, 64, 64}, 24)) << edge[0] << " " << edge[1] << " " << edge[2];

    // Tinted: red loses half its red; filled to the left half: the green quadrant is not drawn.
    EXPECT_TRUE(Near(picture.At(450, 150), {128, 0, 0})) << "tinted red";
    EXPECT_TRUE(Near(picture.At(450, 250), {64, 64, 191})) << "the tint leaves blue as it is";
    EXPECT_TRUE(Near(picture.At(550, 250), grey)) << "past the fill";
}

// F3 shows the frame times in a panel in the lower-right corner, over the same picture the run
// shows without it.
TEST_F(WindowScreenshotTest, F3ShowsTheFrameTimesInTheLowerRightCorner) {
    const std::string tutorial = std::string(RIPOSTE_CONTENT_DIR) + "/scenes/tutorial.json";
    const Picture plain = Shoot(tutorial, 30);
    const Picture shown = Shoot(tutorial, 30, "3 key down f3\n4 key up f3\n");
    ASSERT_EQ(shown.width, plain.width);
    ASSERT_EQ(shown.height, plain.height);
    ASSERT_GT(shown.width, 400);
    const auto bright = [](std::array<int, 3> p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    int changedInCorner = 0, changedElsewhere = 0, brightShown = 0, brightPlain = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const bool corner = x >= shown.width - 220 && y >= shown.height - 220;
            const bool changed = !Near(shown.At(x, y), plain.At(x, y), 4);
            (corner ? changedInCorner : changedElsewhere) += changed ? 1 : 0;
            if (corner) {
                brightShown += bright(shown.At(x, y)) ? 1 : 0;
                brightPlain += bright(plain.At(x, y)) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(changedInCorner, 5000) << "the panel's box";
    EXPECT_GT(brightShown, brightPlain + 100) << "its white text";
    EXPECT_EQ(changedElsewhere, 0) << "nothing else changes";
}

}  // namespace
