/*
 * Builds small UI scenes in a test world, sets anchors, pivots, offsets and scales, and compares
 * the screen rectangles that come out with ones worked out by hand. Resizing the screen or a
 * parent between two checks, without touching the element, shows that the layout is worked out
 * again from the same settings. The later tests go from geometry to pointers: first which points
 * an element contains, then which of several overlapping elements gets a press. Screen size is set
 * through static calls, so each test builds its own scene at a stated size before it measures
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using testing_support::TestWorld;
using testing_support::UiTestScene;

// Compares the lower-left corner and the size separately, each within 0.001, so that rounding in
// the layout's float arithmetic doesn't fail a case. The label is the one clue to which case and
// resolution went wrong.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << label;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << label;
}

struct AnchorCase {
    const char* label;
    // The expected rectangles follow from these: the size is the anchors' span of the parent plus
    // sizeDelta, and the pivot sits at its place between the anchors plus anchoredPosition. With a
    // 10 px margin on 1000 px, the width is 1000 - 20 = 980 and the left edge 500 - 980 / 2 = 10.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect onSmall;  // screen 1000 x 2000
    Rect onWide;   // screen 2000 x 1000
};

TEST(RectTransformLayout, AnchorsPlaceElementsAtAnyResolution) {
    // Y counts up from the bottom. The upper-right case shows it: its pivot is its own upper-right
    // corner, so the top is at 2000 - 20 = 1980 and the lower edge at 1980 - 50 = 1930, while the
    // left edge is 1000 - 10 - 100 = 890.
    const AnchorCase cases[] = {
        {"stretched over the whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1000, 2000}}, {{0, 0}, {2000, 1000}}},
        {"stretched with a 10 px margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {{10, 10}, {980, 1980}},
         {{10, 10}, {1980, 980}}},
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{450, 975}, {100, 50}},
         {{950, 475}, {100, 50}}},
        {"upper-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{890, 1930}, {100, 50}}, {{1890, 930}, {100, 50}}},
        {"bottom bar, full width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {{0, 5}, {1000, 80}}, {{0, 5}, {2000, 80}}},
    };
    for (const AnchorCase& c : cases) {
        // Each case needs a scene of its own at 1000 x 2000, because the case before it ends with
        // the screen at 2000 x 1000.
        TestWorld world;
        UiTestScene ui(world, 1000, 2000);
        auto& rect = world.CreateObject("Element", &ui.Canvas().GetTransform()).AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.ScreenRect(), c.onSmall, std::string(c.label) + " (1000 x 2000)");

        // No setter of the element is called after this, so the second rectangle can be right only
        // if the resize itself reaches the layout. The anchored position is an input and has to
        // come through unchanged.
        engine::Screen::SetSize(2000, 1000, world.Scene());
        ExpectRect(rect.ScreenRect(), c.onWide, std::string(c.label) + " (2000 x 1000)");
        EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition) << c.label;
    }
}

TEST(RectTransformLayout, ChildrenLayOutInTheirParentsRectangle) {
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);
    engine::SceneObject& panel = ui.AddElement("Panel", {{100, 200}, {400, 300}});
    auto& child = world.CreateObject("Child", &panel.GetTransform()).AddComponent<RectTransform>();
    child.SetAnchorMin({0.5f, 0.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    child.SetSizeDelta({0, 0});
    // The panel starts at x = 100 and is 400 wide, so anchors from 0.5 to 1 give 100 + 200 = 300
    // and a width of 200.
    ExpectRect(child.ScreenRect(), {{300, 200}, {200, 300}}, "right half of the panel");

    // The panel grows from its lower-left corner, which stays at (100, 200). The child then starts
    // at 100 + 0.5 * 600 = 400 and takes the other 300, at the new height of 100.
    panel.GetComponent<RectTransform>()->SetSizeDelta({600, 100});
    ExpectRect(child.ScreenRect(), {{400, 200}, {300, 100}}, "follows the panel's new size");
}

TEST(RectTransformLayout, ReferenceResolutionScalesTheCanvas) {
    TestWorld world;
    UiTestScene ui(world, 540, 960);
    // Width and height both give 540 / 1080 = 960 / 1920 = 0.5, so the result doesn't depend on
    // which of them is matched. The 200 x 100 element becomes 100 x 50 around the centre (270,
    // 480), which puts its corner at (220, 455).
    ui.Canvas().SetReferenceResolution({1080, 1920});
    auto& rect = world.CreateObject("Centred", &ui.Canvas().GetTransform()).AddComponent<RectTransform>();
    rect.SetSizeDelta({200, 100});
    EXPECT_FLOAT_EQ(ui.Canvas().ScaleFactor(), 0.5f);
    ExpectRect(rect.ScreenRect(), {{220, 455}, {100, 50}}, "half size at half the reference resolution");

    // Matching the height on a screen of another shape: the height decides the scale.
    engine::Screen::SetSize(1080, 3840, world.Scene());
    // Here the two ratios differ: 1 for the width, 2 for the height. A match of 1 takes the
    // height's alone, so the element is 400 x 200 around (540, 1920).
    ui.Canvas().SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(ui.Canvas().ScaleFactor(), 2.0f);
    ExpectRect(rect.ScreenRect(), {{340, 1820}, {400, 200}}, "double size when the height doubles");
}

TEST(RectTransformLayout, AMoveThroughTheTransformSurvivesTheNextLayout) {
    // Tweens and game code move elements through the Transform; a later layout change must not
    // put them back.
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);
    auto& rect = world.CreateObject("Corner", &ui.Canvas().GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({-100, -100});
    // Position is where the pivot is, not the lower-left corner: the anchor (1000, 2000) plus the
    // offset (-100, -100).
    const engine::Vec3 world0 = rect.GetTransform().Position();
    EXPECT_EQ(world0, engine::Vec3(900, 1900, 0));

    // The new position has to be turned back into an offset from the anchor, 850 - 1000 = -150.
    // That offset is what the next layout starts from: 2000 - 150 = 1850 after the resize.
    rect.GetTransform().SetPosition({850, 1900, 0});  // 50 px to the left
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-150, -100));
    engine::Screen::SetSize(2000, 1000, world.Scene());
    EXPECT_EQ(rect.GetTransform().Position(), engine::Vec3(1850, 900, 0)) << "still 150 px in from the corner";
}

TEST(RectTransformLayout, HitTestFollowsRotationScaleAndWorldSpace) {
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);
    auto& rect = *ui.AddElement("Box", {{100, 100}, {200, 100}}).GetComponent<RectTransform>();
    EXPECT_TRUE(rect.ContainsScreenPoint({150, 150}));
    EXPECT_TRUE(rect.ContainsScreenPoint({300, 200})) << "edges count";
    EXPECT_FALSE(rect.ContainsScreenPoint({301, 150}));

    // The turn is counter-clockwise, so the 200 x 100 box now covers x from 0 to 100 and y from
    // 100 to 300. ScreenRect gives the upright rectangle around the turned corners.
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90});  // turned about its lower-left corner
    EXPECT_TRUE(rect.ContainsScreenPoint({50, 250}));
    EXPECT_FALSE(rect.ContainsScreenPoint({250, 150}));
    ExpectRect(rect.ScreenRect(), {{0, 100}, {100, 200}}, "turned box");

    rect.GetTransform().SetLocalEulerAngles({0, 0, 0});
    // Scale 0 draws the whole box together at (100, 100). That very point is tested because edges
    // count as inside, so a plain bounds check would still accept it.
    rect.SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rect.ContainsScreenPoint({100, 100})) << "a shrunk element can't be touched";

    // The scale goes back first, so that the miss below can come only from the render mode: the
    // same point was a hit at the start.
    rect.SetLocalScale({1, 1, 1});
    ui.Canvas().SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    EXPECT_FALSE(rect.ContainsScreenPoint({150, 150})) << "world-space canvases need a camera to be hit";
}

// Records which element received the press.
struct PressProbe : engine::Component, engine::IPointerDownHandler {
    int presses = 0;
    void OnPointerDown(const engine::PointerEventData&) override { ++presses; }
};

TEST(UiHitTesting, PressGoesToTheTopmostElementThatTakesIt) {
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);
    // Both elements contain the click point (150, 150), so only their order and their switches
    // decide who gets the press.
    engine::SceneObject& back = ui.AddElement("Back", {{0, 0}, {500, 500}});
    back.AddComponent<engine::Image>();
    auto& backProbe = back.AddComponent<PressProbe>();
    engine::SceneObject& front = ui.AddElement("Front", {{100, 100}, {100, 100}});  // later: drawn on top
    auto& frontImage = front.AddComponent<engine::Image>();
    auto& frontProbe = front.AddComponent<PressProbe>();
    auto& frontGroup = front.AddComponent<engine::CanvasGroup>();
    EXPECT_GT(frontImage.HitOrder(), back.GetComponent<engine::Image>()->HitOrder());

    struct Case {
        const char* label;
        bool raycastTarget;
        bool blocksRaycasts;
        int frontPresses;
        int backPresses;
    };
    const Case cases[] = {
        {"the front element takes it", true, true, 1, 0},
        {"an image that is no raycast target lets it through", false, true, 0, 1},
        {"a group that doesn't block lets it through", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        frontImage.SetRaycastTarget(c.raycastTarget);
        frontGroup.SetBlocksRaycasts(c.blocksRaycasts);
        // The same probes serve all cases, so a count left from one case would be added to the
        // next.
        frontProbe.presses = backProbe.presses = 0;
        ui.Click({150, 150});
        EXPECT_EQ(frontProbe.presses, c.frontPresses) << c.label;
        EXPECT_EQ(backProbe.presses, c.backPresses) << c.label;
    }

    // A canvas with a higher sorting order is on top whatever the hierarchy says.
    frontImage.SetRaycastTarget(true);
    // The last case left the group letting presses through. Without this the press would go to the
    // back element, and the check of the sorting order would fail for the wrong reason.
    frontGroup.SetBlocksRaycasts(true);
    auto& overlay = world.CreateObject("Overlay").AddComponent<engine::Canvas>();
    overlay.SetSortingOrder(-1);
    engine::SceneObject& under = world.CreateObject("Under", &overlay.GetTransform());
    auto& underRect = under.AddComponent<RectTransform>();
    // Stretched over the whole screen, this element surely lies under the click, so a press it
    // doesn't get was lost to the sorting order and not to its place.
    underRect.SetAnchorMin({0, 0});
    underRect.SetAnchorMax({1, 1});
    underRect.SetSizeDelta({0, 0});
    under.AddComponent<engine::Image>();
    auto& underProbe = under.AddComponent<PressProbe>();
    frontProbe.presses = 0;
    ui.Click({150, 150});
    EXPECT_EQ(frontProbe.presses, 1) << "the later canvas sorts below";
    EXPECT_EQ(underProbe.presses, 0);
}

}  // namespace
