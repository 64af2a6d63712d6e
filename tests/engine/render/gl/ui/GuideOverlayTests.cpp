// The debug overlay as data: off until F1, every active component's guides as lines through the
// main camera, clipped at the near plane.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/ui/GuideLines.h"
#include "engine/render/gl/ui/GuideOverlayDrawer.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::Vec2;
using engine::Vec3;

// Checks the guide overlay and the conversion of guide shapes to segments through the data they
// produce. A small component offers one red line, the fixture places a camera ten units back on
// the z axis, and each build turns the scene into a fresh draw list whose vertices and triangles
// are counted and measured. The overlay belongs to the fixture, so its visibility and last
// collected guides carry over between builds within a test. The last test uses no scene and hands
// shapes straight to the converter.
class LineGuide : public engine::Component {
public:
    Vec3 from{-1, 0, 0};
    Vec3 to{1, 0, 0};

protected:
    void OnDrawGuides(engine::Guides& guides) override {
        guides.SetColor(ColorRGBA::Red());
        guides.DrawLine(from, to);
    }
};

class GuideOverlayTest : public ::testing::Test {
protected:
    GuideOverlayTest() { world.Add<engine::Camera>("Camera").GetTransform().SetPosition({0, 0, -10}); }

    engine::gl::UiDrawList Build() {
        engine::gl::UiDrawList list;
        overlay.Build(world.Scene(), {1000, 1000}, {1000, 1000}, {0.5f, 0.5f}, list);
        return list;
    }
    // Press and release each get a frame of their own followed by an Update, so the overlay sees
    // both. The key ends up, which lets the next call count as a new press.
    void PressF1() {
        auto& keys = engine::KeyboardMouseInput::Of(world.Engine());
        keys.KeyDown(engine::KeyCode::F1);
        world.StepFrame();
        overlay.Update(keys);
        keys.KeyUp(engine::KeyCode::F1);
        world.StepFrame();
        overlay.Update(keys);
    }

    testing_support::TestWorld world;
    engine::gl::GuideOverlayDrawer overlay;
};

TEST_F(GuideOverlayTest, HiddenUntilF1AndHiddenAgainByIt) {
    world.Add<LineGuide>("Line");
    EXPECT_FALSE(overlay.Visible());
    EXPECT_EQ(Build().TriangleCount(), 0u);
    PressF1();
    EXPECT_TRUE(overlay.Visible());
    EXPECT_EQ(Build().TriangleCount(), 2u) << "one line, one quad";
    // One more frame without a new key down: Update must leave the visibility as it was, since
    // only the press toggles it.
    world.StepFrame();
    overlay.Update(engine::KeyboardMouseInput::Of(world.Engine()));
    EXPECT_TRUE(overlay.Visible()) << "a key held is not pressed again";
    PressF1();
    EXPECT_FALSE(overlay.Visible());
}

TEST_F(GuideOverlayTest, LinesGoThroughTheCameraAndInactiveComponentsDrawNone) {
    overlay.SetVisible(true);
    auto& line = world.Add<LineGuide>("Line");
    const engine::gl::UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Vertices()[0].color, ColorRGBA::Red());
    // The line runs at the camera's own height, so it projects to y 500 of 1000; the quad's
    // corners may stray from there by no more than the line's width.
    for (const auto& v : list.Vertices()) EXPECT_NEAR(v.position.y, 500.0f, engine::gl::GuideOverlayDrawer::LINE_WIDTH);
    EXPECT_LT(list.Vertices()[0].position.x, 500.0f);
    EXPECT_GT(list.Vertices()[1].position.x, 500.0f);

    line.SetEnabled(false);
    EXPECT_EQ(Build().TriangleCount(), 0u);
    EXPECT_TRUE(overlay.LastGuides().Shapes().empty());
}

TEST_F(GuideOverlayTest, ALineReachingBehindTheCameraKeepsItsFrontPart) {
    overlay.SetVisible(true);
    auto& line = world.Add<LineGuide>("Line");
    line.from = {0, -1, 0};
    line.to = {0, -1, -20};  // through the camera's plane
    const engine::gl::UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // Dividing by the negative depth of the end at z -20 would flip its sign and throw it above
    // the centre, which is what clipping before projection prevents.
    for (const auto& v : list.Vertices()) EXPECT_LT(v.position.y, 500.0f) << "below the centre, not mirrored above";

    line.from = {0, 0, -11};
    line.to = {1, 0, -12};
    EXPECT_EQ(Build().TriangleCount(), 0u) << "wholly behind";
}

// The legend lists the keys of the window's other aids after F1's own.
TEST_F(GuideOverlayTest, TheKeysOfTheOtherAidsFollowF1InTheLegend) {
    overlay.AddAidKey("F3", "show or hide the frame times");
    overlay.SetVisible(true);
    // Called only to refill LastGuides; the returned list is dropped.
    Build();
    const std::vector<engine::GuideKey> expected = {{"F1", "show or hide these guides"}, {"F3", "show or hide the frame times"}};
    EXPECT_EQ(overlay.LastGuides().Keys(), expected);
    Build();
    EXPECT_EQ(overlay.LastGuides().Keys(), expected) << "listed once a frame, not once more each frame";
}

TEST(GuideLinesTest, ShapesBecomeTheirEdges) {
    engine::Guides guides;
    guides.DrawWireBox({0, 0, 0}, {2, 4, 6});
    guides.DrawWireSphere({0, 0, 0}, 2.0f);
    guides.DrawWireMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7});
    // The mesh's second triangle names a vertex it does not have and is left out.
    const std::size_t expected[] = {12, 3 * engine::gl::GuideLines::CIRCLE_SEGMENTS, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<engine::gl::GuideSegment> segments;
        engine::gl::GuideLines::Append(guides.Shapes()[i], segments);
        EXPECT_EQ(segments.size(), expected[i]) << "shape " << i;
        if (i == 1) {
            // The sphere is centred on the origin, so the start of each circle segment must lie at
            // the radius, 2.
            for (const auto& s : segments) EXPECT_NEAR(s.from.Magnitude(), 2.0f, 1e-4f);
        }
    }
    // The box's edges: four along each axis, each the box's size along it.
    std::vector<engine::gl::GuideSegment> box;
    engine::gl::GuideLines::Append(guides.Shapes()[0], box);
    float total = 0.0f;
    for (const auto& s : box) total += Vec3::Distance(s.from, s.to);
    // With twelve segments already counted, the sum 4 * 12 = 48 would come out wrong if a diagonal
    // had replaced an edge.
    EXPECT_FLOAT_EQ(total, 4 * (2 + 4 + 6));
}

}  // namespace
