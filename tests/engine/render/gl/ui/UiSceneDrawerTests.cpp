// The scene's interface as triangles in drawable pixels: the layout-to-pixel mapping, fills,
// canvas groups, pressed buttons, drawing order and world-space canvases, without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/ui/ImageFillShape.h"
#include "engine/render/gl/ui/UiSceneDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using engine::ColorRGBA;
using engine::Rect;
using engine::Vec2;
using engine::gl::UiDrawList;

// Builds small scenes and reads the drawn vertices to check where elements land, in which order
// and in what colour. The fixture ties a test world and a canvas of 1000 by 2000 to one drawer and
// its atlases, and each build returns a new list in which an image or a visible glyph takes four
// vertices, so tests find an element by its multiple of four. The helpers measure a polygon's
// signed area and a range's bounding box. Fill shapes, the camera projection and the glyph atlas
// are also tested by themselves, without the fixture.
float PolygonArea(const engine::gl::FillPolygon& points) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        // The cross product of neighbouring corners sums to twice the area, positive for
        // counter-clockwise order: the unit square gives 2, halved to 1. The modulo joins the last
        // corner to the first.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// The bounding box of a list's vertices from `first` on.
Rect Bounds(const UiDrawList& list, std::size_t first = 0, std::size_t end = SIZE_MAX) {
    const auto& v = list.Vertices();
    // Clamped so that the default means "to the end of the list". The line after reads v[first]
    // before any loop check, so first must name an existing vertex.
    end = std::min(end, v.size());
    Vec2 lo = v[first].position, hi = lo;
    for (std::size_t i = first; i < end; ++i) {
        lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
        hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

TEST(ImageFillShapeTest, TheShownAreaIsTheFillAmount) {
    using engine::FillMethod;
    using engine::ImageType;
    struct Case {
        ImageType type;
        FillMethod method;
        float fill;
        float area;
    };
    // The radial amounts are multiples of an eighth because only there do swept angle and area
    // agree in general: 45 degrees from the top is a triangle with legs of 0.5, area 0.125. A
    // simple image ignores its fill amount, and one that is not a number shows nothing.
    const Case cases[] = {
        {ImageType::Simple, FillMethod::Horizontal, 0.3f, 1.0f},      {ImageType::Filled, FillMethod::Horizontal, 0.3f, 0.3f},
        {ImageType::Filled, FillMethod::Vertical, 0.6f, 0.6f},        {ImageType::Filled, FillMethod::Radial, 0.125f, 0.125f},
        {ImageType::Filled, FillMethod::Radial, 0.5f, 0.5f},          {ImageType::Filled, FillMethod::Radial, 0.75f, 0.75f},
        {ImageType::Filled, FillMethod::Radial, 1.0f, 1.0f},          {ImageType::Filled, FillMethod::Horizontal, 0.0f, 0.0f},
        {ImageType::Filled, FillMethod::Radial, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << "/" << static_cast<int>(c.method) << " " << c.fill);
        float area = 0.0f;
        for (const auto& polygon : engine::gl::ImageFillShape::Of(c.type, c.method, c.fill)) {
            const float a = PolygonArea(polygon);
            // Checked for each polygon, since in the sum alone a clockwise one would cancel part
            // of another.
            EXPECT_GT(a, 0.0f) << "counter-clockwise and not empty";
            area += a;
        }
        EXPECT_NEAR(area, c.area, 1e-4f);
    }
    // A horizontal fill grows from the left, a vertical one from the bottom, a radial one from the top.
    const auto h = engine::gl::ImageFillShape::Of(ImageType::Filled, FillMethod::Horizontal, 0.3f)[0];
    for (const Vec2& p : h) EXPECT_LE(p.x, 0.3f + 1e-6f);
    const auto v = engine::gl::ImageFillShape::Of(ImageType::Filled, FillMethod::Vertical, 0.3f)[0];
    for (const Vec2& p : v) EXPECT_LE(p.y, 0.3f + 1e-6f);
    const auto r = engine::gl::ImageFillShape::Of(ImageType::Filled, FillMethod::Radial, 0.125f)[0];
    // An eighth of a turn from the top ends at the upper right corner, so no point may lie left of
    // the middle, x 0.5.
    for (const Vec2& p : r) EXPECT_GE(p.x, 0.5f - 1e-6f) << "clockwise from the top: the upper right first";
}

class UiSceneDrawerTest : public ::testing::Test {
protected:
    UiSceneDrawerTest() : ui(world, 1000, 2000), drawer(fonts, atlas, pictures) {}

    // The screen size stays 1000 by 2000 and only the drawable varies, as on a display with more
    // or fewer pixels per unit.
    UiDrawList Build(Vec2 drawable = {1000, 2000}) {
        UiDrawList list;
        drawer.Build(world.Scene(), {1000, 2000}, drawable, list);
        return list;
    }

    // The order of these members matters: the UI scene is built on the world, and the drawer on
    // the fonts and both atlases, so each has to come after what it is constructed from.
    testing_support::TestWorld world;
    testing_support::UiTestScene ui;
    engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR));
    engine::gl::GlyphAtlas atlas;
    engine::gl::SpriteAtlas pictures;
    engine::gl::UiSceneDrawer drawer;
};

TEST_F(UiSceneDrawerTest, AnElementLandsOnItsPixelsAtAnyDrawableSize) {
    ui.Add<engine::Image>("charge", Rect{{100, 200}, {50, 80}});
    struct Case {
        Vec2 drawable;
        Rect expected;
    };
    // Both sides scale by the same factor: a drawable 2000 wide doubles x 100 to 200 and width 50
    // to 100, and one 500 wide halves them.
    for (const Case& c : {Case{{1000, 2000}, Rect{{100, 200}, {50, 80}}}, Case{{2000, 4000}, Rect{{200, 400}, {100, 160}}},
                          Case{{500, 1000}, Rect{{50, 100}, {25, 40}}}}) {
        const UiDrawList list = Build(c.drawable);
        ASSERT_EQ(list.TriangleCount(), 2u);
        const Rect r = Bounds(list);
        EXPECT_EQ(r.min, c.expected.min);
        EXPECT_EQ(r.size, c.expected.size);
    }
}

TEST_F(UiSceneDrawerTest, AScaledCanvasFitsItsReferenceLayoutToAnotherScreen) {
    // Made for 1080x1920, shown on a screen half as wide and tall: everything halves.
    ui.Canvas().SetReferenceResolution({500, 1000});
    ui.Add<engine::Image>("corner", Rect{{100, 100}, {100, 100}});
    const Rect r = Bounds(Build());
    // The screen measures twice the reference of 500 by 1000 in both directions, so position 100
    // becomes 200 and so does side 100.
    EXPECT_EQ(r.min, (Vec2{200, 200}));
    EXPECT_EQ(r.size, (Vec2{200, 200}));
}

TEST_F(UiSceneDrawerTest, GroupsFadeImagesAndPressedButtonsDarken) {
    engine::SceneObject& panel = ui.AddElement("panel", Rect{{0, 0}, {400, 400}});
    panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    // Made a child of the panel, because the group's alpha reaches an image through the hierarchy.
    auto& faded = ui.Add<engine::Image>("faded", Rect{{0, 0}, {10, 10}}, &panel.GetTransform());
    faded.SetColor(ColorRGBA(1, 1, 1, 0.8f));
    auto& buttonImage = ui.Add<engine::Image>("button", Rect{{500, 500}, {100, 100}});
    buttonImage.GetSceneObject().AddComponent<engine::Button>();
    world.StepFrame();

    UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The group's 0.5 times the image's own 0.8. The button lies outside the panel and starts at
    // vertex 4 with its full colour.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Vertices()[4].color.r, 1.0f);

    // The middle of the button's square from 500 to 600. The frame after it lets the input be
    // handled before the next build reads the button's state.
    world.Pointers().PointerDown(0, {550, 550});
    world.StepFrame();
    list = Build();
    // The image is white, so its red channel shows the tint factor itself.
    EXPECT_FLOAT_EQ(list.Vertices()[4].color.r, engine::gl::UiSceneDrawer::PRESSED_TINT);
    world.Pointers().PointerUp(0, {550, 550});
    world.StepFrame();
    EXPECT_FLOAT_EQ(Build().Vertices()[4].color.r, 1.0f) << "released";

    panel.SetActive(false);
    // The four vertices left are the button's; the faded image goes with its inactive parent.
    EXPECT_EQ(Build().Vertices().size(), 4u) << "an inactive panel draws nothing";
}

TEST_F(UiSceneDrawerTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    // All three images cover the same rectangle, so nothing but their order in the list decides
    // which is seen.
    auto& first = ui.Add<engine::Image>("first", Rect{{0, 0}, {10, 10}});
    first.SetColor(ColorRGBA::Red());
    auto& second = ui.Add<engine::Image>("second", Rect{{0, 0}, {10, 10}});
    second.SetColor(ColorRGBA::Black());
    auto& overlay = world.CreateObject("Overlay").AddComponent<engine::Canvas>();
    // The sorting order lifts this canvas, with everything in it, above the fixture's.
    overlay.SetSortingOrder(5);
    auto& top = testing_support::UiTestScene::AddElementTo(world.Scene(), "top", Rect{{0, 0}, {10, 10}}, overlay.GetTransform())
                    .AddComponent<engine::Image>();
    top.SetColor(ColorRGBA::Magenta());
    // Created before the others' canvas: order comes from canvases and hierarchy, not creation.
    const UiDrawList list = Build();
    // Three quads of four vertices, drawn from back to front, so vertices 0, 4 and 8 each begin
    // one image.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].color, ColorRGBA::Red());
    EXPECT_EQ(list.Vertices()[4].color, ColorRGBA::Black());
    EXPECT_EQ(list.Vertices()[8].color, ColorRGBA::Magenta());
}

TEST_F(UiSceneDrawerTest, LabelsDrawTheirGlyphsInsideTheirRectangleInTheirTagColours) {
    ASSERT_TRUE(fonts.HasRegular()) << "the content's fonts/ folder has no DejaVu Sans";
    auto& label = ui.Add<engine::RichTextLabel>("label", Rect{{100, 1000}, {800, 200}});
    label.SetText("A <color=#00ff00>B</color> C");
    const UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 12u) << "three glyphs, the spaces draw nothing";
    EXPECT_EQ(list.Vertices()[0].color, ColorRGBA::White());
    // Glyph quads follow the text, so vertex 4 begins the B, the only letter inside the tag.
    EXPECT_EQ(list.Vertices()[4].color, ColorRGBA(0, 1, 0, 1));
    const Rect glyphs = Bounds(list);
    EXPECT_GE(glyphs.min.x, 100.0f);
    EXPECT_LE(glyphs.Max().y, 1200.0f);
    // The rectangle reaches from y 1000 to 1200, so its upper half begins at 1100.
    EXPECT_GT(glyphs.min.y, 1100.0f) << "one line of 36-unit text near the top";
    // The glyph's texels are in the atlas, and not the white corner.
    EXPECT_GT(atlas.GlyphCount(), 0u);
    // A glyph that pointed at the white corner would be drawn as a solid block.
    EXPECT_NE(list.Vertices()[0].uv, atlas.WhiteUv());

    // Twice the drawable pixels: the same place, glyphs rasterized at twice the size.
    const std::size_t before = atlas.GlyphCount();
    const Rect doubled = Bounds(Build({2000, 4000}));
    // Glyphs are kept by pixel size, so the same three letters at twice the size add new entries
    // instead of stretching the old ones.
    EXPECT_GT(atlas.GlyphCount(), before);
    // Two pixels of tolerance, because the larger glyphs are rasterized anew and need not be exact
    // doubles of the smaller.
    EXPECT_NEAR(doubled.min.x, glyphs.min.x * 2, 2.0f);
    EXPECT_NEAR(doubled.size.y, glyphs.size.y * 2, 2.0f);
}

// A label keeps its layout from frame to frame; whatever changes about it, the next frame draws
// exactly what a drawer that never saw it draws.
TEST_F(UiSceneDrawerTest, AKeptLayoutFollowsEveryChangeOfItsLabel) {
    ASSERT_TRUE(fonts.HasRegular()) << "the content's fonts/ folder has no DejaVu Sans";
    auto& label = ui.Add<engine::RichTextLabel>("label", Rect{{100, 1000}, {800, 200}});
    label.SetText("Level <color=#00ff00>three</color> cleared in twelve seconds");
    auto& rect = *label.GetSceneObject().GetComponent<engine::RectTransform>();
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: each works on the label as the one before left it, so inserting or
    // moving an entry alters what the later ones test.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the text", [&] { label.SetText("Level four"); }},
        {"a tag's colour", [&] { label.SetText("Level <color=#ff0000>four</color>"); }},
        {"the font size", [&] { label.SetFontSize(60); }},
        {"the alignment", [&] { label.SetAlignment(engine::TextAlignment::Right); }},
        {"the width, so that the line wraps",
         [&] {
             // The earlier entries left a short text, so a long one is set first; otherwise the
             // width of 300 might not force a wrap.
             label.SetText("Level three cleared in twelve seconds");
             rect.SetSizeDelta({300, 200});
         }},
        {"the place",
         [&] {
             rect.SetAnchoredPosition({50, 700});
         }},
        {"hidden for a frame",
         [&] {
             label.GetSceneObject().SetActive(false);
             // Built while the label is inactive, so that the kept drawer really goes through a
             // frame without it. The list is not needed.
             Build();
             label.GetSceneObject().SetActive(true);
         }},
        {"the text while hidden",
         [&] {
             label.GetSceneObject().SetActive(false);
             Build();
             // Set after the hidden frame was built, so the drawer first meets the new text when
             // the label is shown again.
             label.SetText("<b>Level</b> <i>five</i>, <size=+8>at last</size>");
             label.GetSceneObject().SetActive(true);
         }},
        {"the label's colour",
         [&] {
             label.SetColor({1, 0.5f, 0, 0.5f});
         }},
        {"a shorter text of fewer runs", [&] { label.SetText("Go"); }},
    };
    // Gives the drawer a layout to keep before the first comparison; without it the "nothing" case
    // would compare two first layouts.
    Build();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const UiDrawList kept = Build();
        // Shares the fonts and atlases with the kept drawer, so a glyph has the same texture
        // coordinates in both and the vertices can be compared exactly.
        engine::gl::UiSceneDrawer fresh(fonts, atlas, pictures);
        UiDrawList expected;
        fresh.Build(world.Scene(), {1000, 2000}, {1000, 2000}, expected);
        ASSERT_EQ(kept.Vertices().size(), expected.Vertices().size());
        // Two empty lists would be equal too and prove nothing.
        ASSERT_GT(kept.Vertices().size(), 0u);
        for (std::size_t i = 0; i < kept.Vertices().size(); ++i) {
            const engine::gl::UiVertex& k = kept.Vertices()[i];
            const engine::gl::UiVertex& e = expected.Vertices()[i];
            ASSERT_TRUE(k.position.x == e.position.x && k.position.y == e.position.y && k.uv.x == e.uv.x && k.uv.y == e.uv.y &&
                        k.color.r == e.color.r && k.color.g == e.color.g && k.color.b == e.color.b && k.color.a == e.color.a)
                << "vertex " << i;
        }
    }
}

TEST_F(UiSceneDrawerTest, AWorldSpaceCanvasIsSeenThroughTheCameraBehindTheScreenOnes) {
    auto& camera = world.Add<engine::Camera>("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    auto& mark = world.CreateObject("Mark").AddComponent<engine::Canvas>();
    mark.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    auto& rect = mark.GetSceneObject().AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({2, 2});
    mark.GetSceneObject().AddComponent<engine::Image>().SetColor(ColorRGBA::Red());
    // Added after the world-space mark and still expected behind it in the list, so that screen
    // canvases cover the world.
    ui.Add<engine::Image>("screen", Rect{{0, 0}, {10, 10}});

    const UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[0].color, ColorRGBA::Red()) << "world-space first";
    // Limited to the first four vertices, the mark's, as the screen image would widen the box.
    const Rect r = Bounds(list, 0, 4);
    const engine::CameraProjection projection = engine::CameraProjection::Of(camera, {1000, 2000});
    EXPECT_EQ(r.Center(), (Vec2{500, 1000})) << "straight ahead of the camera: the screen's centre";
    // The canvas is 2 wide and centred on the origin, so its right edge is at x 1. That edge's
    // distance from the centre, 500, is half the width on screen.
    EXPECT_NEAR(r.size.x, (projection.WorldToScreen({1, 0, 0})->x - 500.0f) * 2, 1e-2f);

    camera.GetTransform().SetPosition({0, 0, 10});  // now behind the camera
    // The screen image's four vertices remain, as it needs no camera.
    EXPECT_EQ(Build().Vertices().size(), 4u);
}

TEST(CameraProjectionTest, ARayThroughAScreenPointComesBackToIt) {
    const engine::CameraProjection camera({1, 2, -5}, engine::Quat::Euler(10, 30, 0), 60.0f, 0.3f, {1280, 720});
    for (const Vec2 screen : {Vec2{640, 360}, Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 650}}) {
        const engine::ScreenRay ray = camera.ScreenPointToRay(screen);
        // A point at any distance in front along the ray has to project back to the pixel the ray
        // came from; 7 is just one such distance.
        const auto back = camera.WorldToScreen(ray.origin + ray.direction * 7.0f);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, screen.x, 1e-2f);
        EXPECT_NEAR(back->y, screen.y, 1e-2f);
    }
    // The vertical field of view spans the screen's height: a point at the top edge's angle.
    const engine::CameraProjection straight({0, 0, 0}, engine::Quat::Identity(), 90.0f, 0.3f, {1000, 1000});
    // A 90-degree field sees as far up as it looks ahead, since tan 45 is 1, so a point one up and
    // one ahead lies on the top edge.
    EXPECT_NEAR(straight.WorldToScreen({0, 1, 1})->y, 1000.0f, 1e-2f);
    // A point behind the camera gives no value, so callers have to test the result before reading
    // it.
    EXPECT_FALSE(straight.WorldToScreen({0, 0, -1}).has_value());
}

TEST(GlyphAtlasTest, AFullAtlasStartsOverAndKeepsWorking) {
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR));
    ASSERT_TRUE(fonts.HasRegular()) << "the content's fonts/ folder has no DejaVu Sans";
    const engine::gl::FontFace& face = *fonts.Face(false, false);
    engine::gl::GlyphAtlas atlas(64);
    bool restarted = false;
    const auto* a = atlas.Glyph(face, U'A', 40, restarted);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(restarted);
    // Comparing pointers shows that the stored entry itself comes back. The pointer is not used
    // again after this, since the loop below makes the atlas start over.
    EXPECT_EQ(atlas.Glyph(face, U'A', 40, restarted), a) << "found again, not rasterized again";
    // Stops at the first restart. The letter that caused it must still get a glyph, so each call
    // is checked, the last one included.
    for (char32_t c = U'B'; c <= U'Z' && !restarted; ++c) ASSERT_NE(atlas.Glyph(face, c, 40, restarted), nullptr);
    EXPECT_TRUE(restarted) << "64 pixels square hold few 40-pixel letters";
    // Fewer than the alphabet's 26, as a restart drops the letters held before it.
    EXPECT_LT(atlas.GlyphCount(), 26u);
    // Untextured images read this texel, so a restart that only cleared the pixels would make them
    // vanish.
    EXPECT_EQ(atlas.Pixels()[0], 255) << "the white corner is back";
    restarted = false;
    // A glyph that does not fit an empty atlas gains nothing from starting over, so the answer is
    // null and callers have to expect it.
    EXPECT_EQ(atlas.Glyph(face, U'W', 200, restarted), nullptr) << "larger than the atlas itself";
}

}  // namespace
