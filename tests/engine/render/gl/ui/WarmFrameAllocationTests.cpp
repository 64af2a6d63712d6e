// A frame of an interface that has been shown once allocates nothing, neither in the engine's
// frame nor in turning it into triangles: every frame draws it, on a phone as on the page. Counted
// with the benchmarks' allocation counter, which replaces the global operator new in this binary.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/ui/UiSceneDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using engine::Rect;

TEST(WarmFrameAllocationTest, AFrameOfAnInterfaceShownBeforeAllocatesNothingHeadlessOrDrawn) {
    testing_support::TestWorld world;
    testing_support::UiTestScene ui(world, 1280, 720);
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR));
    if (!fonts.HasRegular()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is not installed";
    for (int i = 0; i < 3; ++i) {
        auto& charge = ui.Add<engine::Image>("Charge", Rect{{40.0f + 60.0f * static_cast<float>(i), 630}, {50, 50}});
        charge.SetType(engine::ImageType::Filled);
        charge.SetFillMethod(engine::FillMethod::Radial);
        charge.SetFillAmount(0.3f * static_cast<float>(i + 1));
    }
    engine::SceneObject& panel = ui.AddElement("Panel", Rect{{100, 100}, {1000, 400}});
    panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.8f);
    ui.Add<engine::Image>("Button", Rect{{0, 0}, {300, 80}}, &panel.GetTransform()).GetSceneObject().AddComponent<engine::Button>();
    auto& headline = ui.Add<engine::RichTextLabel>("Headline", Rect{{0, 200}, {1000, 100}}, &panel.GetTransform());
    headline.SetText("<b>Level 3</b> cleared in <color=#ff5050>12.4</color> s <size=24>(best 11.9)</size>");
    auto& fading = ui.Add<engine::RichTextLabel>("Fading", Rect{{0, 100}, {400, 100}}, &panel.GetTransform());
    fading.SetText("Out of <i>charges</i>, a message long enough to wrap in its box");

    engine::gl::GlyphAtlas atlas;
    engine::gl::SpriteAtlas pictures;
    engine::gl::UiSceneDrawer drawer(fonts, atlas, pictures);
    engine::gl::UiDrawList list;
    float alpha = 1.0f;
    long long headless = 0;
    long long drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const bool warm = frame >= 2;
        // A label faded frame by frame is read and laid out again each time, in the storage of before.
        fading.SetColor({1, 1, 1, alpha});
        alpha -= 0.05f;
        const long long beforeFrame = bench::AllocationCount();
        world.StepFrame();
        const long long beforeDrawing = bench::AllocationCount();
        drawer.Build(world.Scene(), {1280, 720}, {1280, 720}, list);
        const long long after = bench::AllocationCount();
        if (!warm) continue;
        headless += beforeDrawing - beforeFrame;
        drawn += after - beforeDrawing;
    }
    EXPECT_GT(list.TriangleCount(), 0u);
    EXPECT_EQ(headless, 0) << "allocations in ten warm frames";
    EXPECT_EQ(drawn, 0) << "allocations in ten warm frames' drawing";
}

}  // namespace
