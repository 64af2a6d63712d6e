// Every screen of the game laid out for the screens it meets, from a small phone held upright to
// a large monitor, with and without a notch: each element inside the safe area, the elements that
// share a screen apart, every text inside its rectangle once wrapped, sizes from the short side.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentBuild.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

using engine::Rect;
using engine::ScreenInsets;

struct Shape {
    const char* name;
    int width, height;
    ScreenInsets insets;
};

// Phones in CSS pixels and in device pixels, tablets and monitors; the notched ones with the
// insets their browsers report (scaled with the pixel ratio).
const Shape SHAPES[] = {
    {"small phone upright", 320, 568, {}},
    {"phone upright", 360, 640, {}},
    {"notched phone upright", 390, 844, {0, 0, 47, 34}},
    {"notched phone sideways", 844, 390, {47, 47, 0, 21}},
    {"notched phone upright, device pixels", 1170, 2532, {0, 0, 141, 102}},
    {"notched phone sideways, device pixels", 2532, 1170, {141, 141, 0, 63}},
    {"small phone sideways", 568, 320, {}},
    {"window", 1280, 720, {}},
    {"tablet", 2048, 1536, {}},
    {"tablet upright", 1536, 2048, {}},
    {"wide monitor", 2560, 1080, {}},
    {"monitor", 2560, 1440, {}},
};

// Elements of one scene that must not overlap, by path (the first name is the canvas's object).
struct Screen {
    const char* scene;
    std::vector<std::vector<const char*>> apart;  // each group: no two of its members overlap
};

const Screen SCREENS[] = {
    {"tutorial",
     {{"HUD/Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "Tutorials/Swipe To Dash"},
      {"HUD/Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "Tutorials/Dash To Kill"},
      {"HUD/Out Of Charges", "HUD/Slow Motion Bar", "HUD/Pause Button"}}},
    {"level-2",
     {{"HUD/Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "HUD/Level Number"},
      {"HUD/Out Of Charges", "HUD/Slow Motion Bar", "HUD/Pause Button", "HUD/Level Number"},
      {"HUD/Pause Menu/Panel/Title", "HUD/Pause Menu/Panel/Sensitivity Label", "HUD/Pause Menu/Panel/Sensitivity",
       "HUD/Pause Menu/Panel/Volume Label", "HUD/Pause Menu/Panel/Volume", "HUD/Pause Menu/Panel/Resume", "HUD/Pause Menu/Panel/Restart"},
      {"HUD/Pause Menu/Panel/Volume", "HUD/Pause Menu/Panel/Mute"},
      {"End Screens/Win/Headline", "End Screens/Win/Next Level"},
      {"End Screens/Lose/Headline", "End Screens/Lose/Try Again"}}},
    {"feedback",
     {{"Feedback Screen/Message", "Feedback Screen/Buttons"},
      {"Feedback Screen/Buttons/Play Again", "Feedback Screen/Buttons/Give Feedback"}}},
};

constexpr float SLACK = 0.5f;  // pixels: rounding of the layout's sums

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - SLACK && inner.min.y >= outer.min.y - SLACK && inner.Max().x <= outer.Max().x + SLACK &&
           inner.Max().y <= outer.Max().y + SLACK;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x - SLACK && b.min.x < a.Max().x - SLACK && a.min.y < b.Max().y - SLACK && b.min.y < a.Max().y - SLACK;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") " + std::to_string(r.size.x) + " x " +
           std::to_string(r.size.y);
}

// Every object of the screen-space canvases on, so that menus shown only on demand are laid out
// too (a layout does not depend on what is shown).
void ShowEverything(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (engine::Canvas::RootOf(*object) && !object->ActiveInHierarchy()) object->SetActive(true);
    }
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(); }

    static int BuildIndexOf(const std::string& name) {
        const engine::ContentBuild build = engine::ContentBuild::Read(testing_support::GAME_CONTENT);
        const auto& scenes = build.Scenes();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ScreenLayoutTest, EveryScreenFitsTheSafeAreaKeepsItsPartsApartAndWrapsItsTexts) {
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(testing_support::GAME_CONTENT));
    ASSERT_TRUE(fonts.HasRegular()) << "the text faces are missing";
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.scene);
        testing_support::TestWorld world;
        testing_support::GameContent::Install(world.Engine());
        const int index = BuildIndexOf(screen.scene);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(world.Engine().LoadSceneNow(index));
        engine::Scene& scene = world.Engine().ActiveScene();
        ShowEverything(scene);
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(shape.name);
            engine::Screen::SetSafeAreaInsets(shape.insets);
            engine::Screen::SetSize(shape.width, shape.height, scene);
            const Rect safe = engine::Screen::SafeArea();
            for (const auto& object : scene.Objects()) {
                const auto* rect = object->GetComponent<engine::RectTransform>();
                const engine::Canvas* canvas = engine::Canvas::RootOf(*object);
                if (!rect || !canvas || !canvas->IsScreenSpaceRoot() || !canvas->FitSafeArea()) continue;
                const std::string path = object->GetTransform().Path();
                EXPECT_TRUE(Inside(rect->ScreenRect(), safe))
                    << path << " at " << Describe(rect->ScreenRect()) << " leaves the safe area " << Describe(safe);
                if (const auto* label = object->GetComponent<engine::RichTextLabel>(); label && !label->Text().empty()) {
                    const Rect box = rect->LocalRect();
                    const auto laid = engine::gl::TextLayout::Lay(label->Runs(), fonts, label->Alignment(), box);
                    EXPECT_LE(laid.width, box.size.x + SLACK) << path << ": \"" << label->PlainText() << "\" is too wide";
                    EXPECT_LE(laid.height, box.size.y + SLACK) << path << ": \"" << label->PlainText() << "\" takes " << laid.lineCount
                                                               << " lines, " << laid.height << " high in " << box.size.y;
                }
            }
            for (const auto& group : screen.apart) {
                for (std::size_t i = 0; i < group.size(); ++i) {
                    for (std::size_t j = i + 1; j < group.size(); ++j) {
                        const Rect a = testing_support::GameContent::Find<engine::RectTransform>(world.Engine(), group[i]).ScreenRect();
                        const Rect b = testing_support::GameContent::Find<engine::RectTransform>(world.Engine(), group[j]).ScreenRect();
                        EXPECT_FALSE(Overlap(a, b)) << group[i] << " " << Describe(a) << " overlaps " << group[j] << " " << Describe(b);
                    }
                }
            }
        }
    }
}

// The same element is the same share of the screen's short side on a phone and on a monitor.
TEST_F(ScreenLayoutTest, SizesFollowTheShortSideOfTheSafeArea) {
    testing_support::TestWorld world;
    testing_support::GameContent::Install(world.Engine());
    ASSERT_TRUE(world.Engine().LoadSceneNow(BuildIndexOf("level-2")));
    engine::Scene& scene = world.Engine().ActiveScene();
    const auto& button = testing_support::GameContent::Find<engine::RectTransform>(world.Engine(), "HUD/Pause Button");
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        engine::Screen::SetSafeAreaInsets(shape.insets);
        engine::Screen::SetSize(shape.width, shape.height, scene);
        const Rect safe = engine::Screen::SafeArea();
        const float shortSide = std::min(safe.size.x, safe.size.y);
        EXPECT_NEAR(button.ScreenRect().size.y / shortSide, button.Size().y / 720.0f, 1e-3f);
    }
}

}  // namespace
