/*
 * Checks how presses, moves, releases and cancels reach component handlers, and how pixel movement
 * becomes drag units. The pointer tests build a small scene in a TestWorld, feed raw events
 * through world.Pointers(), step a frame and then read what the handlers recorded. Surface stores
 * the calls it receives and Panel gives an object a screen area, so the tests combine them to
 * decide who should get a press. The receiver chosen at the press keeps that pointer until its
 * release or cancel, so the order of the fed events matters. The DragUnits tests need no scene and
 * work on the scale of an engine context.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/IInputCapture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/DragUnits.h"
#include "support/TestWorld.h"

using engine::PointerEventData;
using engine::Vec2;

namespace {

// One handler call, copied out of the event so that it can still be checked after the frame has
// ended.
struct Received {
    std::string what;
    int pointer;
    Vec2 position;
    Vec2 delta;
};

// Records down, up and drag into one list, so the list also shows the order between kinds. It has
// no area of its own: alone on an object it serves as the fallback for presses that hit no Panel.
class Surface : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler {
public:
    std::vector<Received> received;
    void OnPointerDown(const PointerEventData& e) override { received.push_back({"down", e.pointerId, e.position, e.delta}); }
    void OnPointerUp(const PointerEventData& e) override { received.push_back({"up", e.pointerId, e.position, e.delta}); }
    void OnDrag(const PointerEventData& e) override { received.push_back({"drag", e.pointerId, e.position, e.delta}); }
};

// A rectangle on the screen that takes presses inside it.
class Panel : public engine::Component, public engine::IPointerHitTarget {
public:
    Vec2 min, max;
    int order = 0;
    // Both edges count as inside, so a panel from 0 to 50 still takes a press at exactly 50.
    bool ContainsScreenPoint(Vec2 p) const override { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Where areas overlap the higher value wins: at (45, 45) below, 5 beats the default 0.
    int HitOrder() const override { return order; }
};

// Two pointers are interleaved on purpose: a single shared "last position" would mix their
// movements and give wrong deltas.
TEST(PointerInputTest, EachEventCarriesTheMovementSinceThatPointersPreviousEvent) {
    testing_support::TestWorld world;
    auto& surface = world.Add<Surface>("Surface");
    auto& pointers = world.Pointers();
    pointers.PointerDown(0, {10, 10});
    pointers.PointerMove(0, {15, 12});
    pointers.PointerDown(1, {100, 100});
    pointers.PointerMove(1, {90, 100});
    // This call and the last one yield no event, so nine calls make the seven entries in `kinds`.
    pointers.PointerMove(0, {15, 12});  // no movement: no drag
    pointers.PointerMove(0, {20, 20});
    // The release itself moves the pointer. That movement travels in the up event and no extra
    // drag is sent for it.
    pointers.PointerUp(0, {23, 20});
    pointers.PointerUp(1, {90, 100});
    pointers.PointerMove(0, {50, 50});  // released: ignored
    world.StepFrame();

    const std::vector<std::string> kinds{"down", "drag", "down", "drag", "drag", "up", "up"};
    // An assert rather than an expect, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(surface.received.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(surface.received[i].what, kinds[i]) << i;
    EXPECT_EQ(surface.received[0].delta, Vec2(0, 0));
    EXPECT_EQ(surface.received[1].delta, Vec2(5, 2));
    EXPECT_EQ(surface.received[3].delta, Vec2(-10, 0));
    // From (15, 12) to (20, 20). Pointer 1's press and move came in between and must not shift the
    // starting point.
    EXPECT_EQ(surface.received[4].delta, Vec2(5, 8));
    EXPECT_EQ(surface.received[5].delta, Vec2(3, 0)) << "the release moved from (20, 20)";
    EXPECT_EQ(surface.received[6].delta, Vec2(0, 0));
    EXPECT_EQ(surface.received[6].pointer, 1);
}

// Covers three choices: a lone area, two overlapping areas, and no area at all. Each press uses
// its own pointer id, so the counts and ids at the end tell where it went.
TEST(PointerInputTest, APressGoesToTheTopmostElementUnderItAndItsPointerStaysThere) {
    testing_support::TestWorld world;
    auto& background = world.Add<Surface>("Background");  // no area: presses anywhere
    auto& buttonObject = world.CreateObject("Button");
    auto& buttonPanel = buttonObject.AddComponent<Panel>();
    buttonPanel.min = {0, 0};
    buttonPanel.max = {50, 50};
    auto& button = buttonObject.AddComponent<Surface>();
    auto& overlayObject = world.CreateObject("Overlay");
    auto& overlayPanel = overlayObject.AddComponent<Panel>();
    overlayPanel.min = {40, 40};
    overlayPanel.max = {100, 100};
    overlayPanel.order = 5;
    // The overlay's handlers sit on its parent.
    auto& overlayRoot = world.CreateObject("Overlay Root");
    // The overlay object has just the Panel, so the hit is found there and the handler has to be
    // looked up on an ancestor.
    overlayObject.GetTransform().SetParent(&overlayRoot.GetTransform());
    auto& overlay = overlayRoot.AddComponent<Surface>();

    auto& pointers = world.Pointers();
    pointers.PointerDown(0, {10, 10});
    // (200, 200) lies outside both panels. If the target were chosen anew for each event, this
    // drag and the release would go to the background and break the counts below.
    pointers.PointerMove(0, {200, 200});  // dragged off the button: still the button's
    pointers.PointerUp(0, {200, 200});
    pointers.PointerDown(1, {45, 45});  // both areas: the higher order wins
    pointers.PointerUp(1, {45, 45});
    pointers.PointerDown(2, {300, 300});  // no area: the fallback surface
    pointers.PointerUp(2, {300, 300});
    world.StepFrame();

    // Down, drag and up. The overlay gets two events because its pointer did not move between
    // press and release.
    EXPECT_EQ(button.received.size(), 3u);
    EXPECT_EQ(overlay.received.size(), 2u);
    ASSERT_EQ(background.received.size(), 2u);
    EXPECT_EQ(background.received[0].pointer, 2);
}

// A component that takes no part in pointer input, to fill a scene.
class Bystander : public engine::Component {};

// An element under the point at `order`: its area and its handlers on one object.
Surface& AddElement(testing_support::TestWorld& world, const std::string& name, int order) {
    auto& object = world.CreateObject(name);
    auto& panel = object.AddComponent<Panel>();
    // The square from 0 to 20 contains (10, 10), the point the test below presses.
    panel.min = {0, 0};
    panel.max = {20, 20};
    panel.order = order;
    return object.AddComponent<Surface>();
}

TEST(PointerInputTest, APressAmongTenThousandComponentsReachesTheReceiverUnderIt) {
    testing_support::TestWorld world;
    auto& fallback = world.Add<Surface>("Background");
    auto& lower = AddElement(world, "Lower", 1);
    for (int i = 0; i < 10000; ++i) {
        auto& object = world.CreateObject("Filler " + std::to_string(i));
        // One filler in a hundred is a full receiver with order 9, above every element at the
        // point. It must still lose, since its area does not contain (10, 10): order counts only
        // among areas that are hit.
        if (i % 100 == 0) {
            auto& elsewhere = object.AddComponent<Panel>();  // an area away from the point
            elsewhere.min = {500, 500};
            elsewhere.max = {600, 600};
            elsewhere.order = 9;
            object.AddComponent<Surface>();
        } else {
            object.AddComponent<Bystander>();
        }
    }
    // Created after the fillers while "Lower" came before them, so the result cannot rest on
    // creation order alone.
    auto& top = AddElement(world, "Top", 5);
    // Press and release at one point give two events and no drag, so a receiver's count grows by
    // two each time. The release also frees pointer 0 for the next press.
    auto press = [&world] {
        world.Pointers().PointerDown(0, {10, 10});
        world.Pointers().PointerUp(0, {10, 10});
        world.StepFrame();
    };
    press();
    EXPECT_EQ(top.received.size(), 2u) << "the highest order under the point";

    // Receivers that come and go after the first press are seen by the next one.
    auto& later = AddElement(world, "Later", 7);
    press();
    EXPECT_EQ(later.received.size(), 2u) << "added after the first press";
    // The count was read before this point; `later` must not be used once its object is destroyed.
    // The frame stepped next lets the removal take effect before the next press.
    engine::Destroy(later.GetSceneObject());
    world.StepFrame();
    press();
    // Two from the first press and two from this one; the press in between went to "Later".
    EXPECT_EQ(top.received.size(), 4u) << "the destroyed element is gone";
    top.GetSceneObject().SetActive(false);
    press();
    EXPECT_EQ(lower.received.size(), 2u) << "an inactive element is passed over";
    lower.GetSceneObject().SetActive(false);
    press();
    EXPECT_EQ(fallback.received.size(), 2u) << "no area under the point: the handler without one";
    // Unchanged from before it was deactivated, so neither of the last two presses reached it.
    EXPECT_EQ(top.received.size(), 4u);
}

// The surface is the sole receiver and has no area, so this shows that the fallback path respects
// the active state too.
TEST(PointerInputTest, InactiveReceiversGetNothing) {
    testing_support::TestWorld world;
    auto& surface = world.Add<Surface>("Surface");
    surface.GetSceneObject().SetActive(false);
    world.Pointers().PointerDown(0, {1, 1});
    world.Pointers().PointerUp(0, {1, 1});
    world.StepFrame();
    EXPECT_TRUE(surface.received.empty());
}

// A handler that throws: logged with its component, and the rest of the input still arrives.
class Faulty : public engine::Component, public engine::IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override {
        // Counted before throwing, so that failed calls are included and the first call can be
        // told from the later ones.
        ++presses;
        if (presses == 1) throw std::runtime_error("handler failed");
        // An int can be caught only by a handler for int or by a catch-all, so catching
        // std::exception alone would let it escape the frame.
        throw 42;  // not a std::exception
    }
};

TEST(PointerInputTest, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    testing_support::TestWorld world;
    auto& faulty = world.Add<Faulty>("Faulty");
    // Three separate pointers give three throws in one frame: one runtime_error, then two ints.
    // The releases find no up handler and add nothing.
    for (int i = 0; i < 3; ++i) {
        world.Pointers().PointerDown(i, {1, 1});
        world.Pointers().PointerUp(i, {1, 1});
    }
    EXPECT_NO_THROW(world.StepFrame());
    EXPECT_EQ(faulty.presses, 3);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 3u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "handler failed"));
    // The log entry must name the scene object, so that a failing handler can be traced to its
    // owner.
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "'Faulty'"));
}

// Something drawn over the scene that takes the presses on its strip along the bottom.
class BottomStrip : public engine::EngineSystem, public engine::IInputCapture {
public:
    using SystemAccessors = engine::SystemAccess<engine::IInputCapture>;
    // The bound is exclusive: y = 19 is captured, y = 20 belongs to the scene.
    bool CapturesPointerAt(Vec2 p) const override { return p.y < 20.0f; }
    bool CapturesKeyboard() const override { return false; }
};

// Capture is decided once, at the press. Pointer 0 starts at y = 10 and leaves the strip, pointer
// 1 starts at y = 50 and enters it; neither changes owner on the way.
TEST(PointerInputTest, APressThatTheGuiCapturesReachesNoElementNorDoItsDragsAndRelease) {
    testing_support::TestWorld world;
    auto& surface = world.Add<Surface>("Surface");
    world.Engine().AddSystem<BottomStrip>();
    auto& pointers = world.Pointers();
    pointers.PointerDown(0, {10, 10});   // on the strip
    pointers.PointerMove(0, {10, 100});  // and off it
    pointers.PointerUp(0, {10, 100});
    pointers.PointerDown(1, {10, 50});  // beside it, then onto it: the scene's from the start
    pointers.PointerMove(1, {10, 5});
    pointers.PointerUp(1, {10, 5});
    world.StepFrame();
    const std::vector<std::string> kinds{"down", "drag", "up"};
    ASSERT_EQ(surface.received.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(surface.received[i].what, kinds[i]) << i;
        EXPECT_EQ(surface.received[i].pointer, 1) << i;
    }
    // A captured press still ends with its release, so the pointer does not stay down.
    EXPECT_FALSE(pointers.IsPressed(0));
}

// A surface that also hears of presses the system takes away.
class CancellableSurface : public Surface, public engine::IPointerCancelHandler {
public:
    // Goes into the inherited list, which keeps its place among the downs and drags visible.
    void OnPointerCancel(const PointerEventData& e) override { received.push_back({"cancel", e.pointerId, e.position, e.delta}); }
};

// A cancel ends the press as a release would (the pointer's later events are nobody's), but only
// a cancel handler hears of it: an element without one is simply let go.
TEST(PointerInputTest, ACancelEndsThePressAndReachesOnlyCancelHandlers) {
    testing_support::TestWorld world;
    auto& listening = world.CreateObject("Listening");
    auto& panel = listening.AddComponent<Panel>();
    panel.min = {0, 0};
    panel.max = {20, 20};
    auto& listener = listening.AddComponent<CancellableSurface>();
    auto& plain = world.Add<Surface>("Plain");  // no area: presses elsewhere

    auto& pointers = world.Pointers();
    pointers.PointerDown(1, {10, 10});
    pointers.PointerMove(1, {12, 10});
    pointers.PointerCancel(1, {15, 14});
    pointers.PointerMove(1, {30, 30});  // gone: ignored
    pointers.PointerUp(1, {30, 30});
    pointers.PointerCancel(1, {30, 30});
    // Outside the listening panel's square, so this press falls to the surface without an area.
    pointers.PointerDown(2, {100, 100});
    pointers.PointerCancel(2, {100, 100});
    pointers.PointerCancel(3, {5, 5});  // never pressed
    world.StepFrame();

    // Down, drag and cancel. The move, release and second cancel that follow find no open press
    // for pointer 1.
    ASSERT_EQ(listener.received.size(), 3u);
    EXPECT_EQ(listener.received[2].what, "cancel");
    EXPECT_EQ(listener.received[2].position, Vec2(15, 14));
    EXPECT_EQ(listener.received[2].delta, Vec2(3, 4)) << "since the last move";
    ASSERT_EQ(plain.received.size(), 1u) << "a press, then nothing: no release for a cancel";
    EXPECT_EQ(plain.received[0].what, "down");
    EXPECT_FALSE(pointers.IsPressed(1));
    EXPECT_FALSE(pointers.IsPressed(2));
}

// Drags and releases carry their movement in drag units; positions stay in screen pixels.
TEST(PointerInputTest, MovementsAreScaledByTheDragUnit) {
    testing_support::TestWorld world;
    auto& surface = world.Add<Surface>("Surface");
    engine::DragUnits::SetPerPixel(0.5f);
    auto& pointers = world.Pointers();
    pointers.PointerDown(0, {10, 10});
    pointers.PointerMove(0, {14, 10});
    pointers.PointerUp(0, {14, 16});
    world.StepFrame();
    // Reset before the first assert, because a failing assert leaves the test at once and would
    // skip it.
    engine::DragUnits::Reset();
    ASSERT_EQ(surface.received.size(), 3u);
    // Four pixels at 0.5 units per pixel; the release below moves six pixels up, giving 3.
    EXPECT_EQ(surface.received[1].delta, Vec2(2, 0));
    EXPECT_EQ(surface.received[1].position, Vec2(14, 10));
    EXPECT_EQ(surface.received[2].delta, Vec2(0, 3));
}

TEST(DragUnitsTest, ADragUnitThatIsNoPositiveNumberIsTakenAsOne) {
    for (const float bad : {0.0f, -0.6f, NAN, INFINITY}) {
        // A valid unit is set first, so reading 1 afterwards proves that the bad value replaced it
        // and was not merely ignored. Infinity is refused as well, though it is greater than zero.
        engine::DragUnits::SetPerPixel(0.6f);
        engine::DragUnits::SetPerPixel(bad);
        EXPECT_EQ(engine::DragUnits::PerPixel(), 1.0f) << bad;
    }
    engine::DragUnits::SetPerPixel(0.6f);
    engine::DragUnits::Reset();
    EXPECT_EQ(engine::DragUnits::PerPixel(), 1.0f) << "a reset drag unit";
}

// A page's engine beside a window's: each counts drags in the unit its own host gave.
TEST(DragUnitsTest, EachEngineContextKeepsItsOwn) {
    engine::EngineContext page;
    engine::EngineContext window;
    {
        // The context is current while this object lives. The braces end it before the other
        // context is entered.
        const engine::EngineContext::Scope entered(page);
        engine::DragUnits::SetPerPixel(0.6f);
    }
    {
        const engine::EngineContext::Scope entered(window);
        // Still the default, although 0.6 was set just before in the other context.
        EXPECT_EQ(engine::DragUnits::PerPixel(), 1.0f);
        engine::DragUnits::SetPerPixel(2.0f);
    }
    const engine::EngineContext::Scope entered(page);
    EXPECT_EQ(engine::DragUnits::PerPixel(), 0.6f);
    // 10 * 0.6 = 6 and -5 * 0.6 = -3; the sign is kept, and the window's 2.0 has no effect here.
    EXPECT_EQ(engine::DragUnits::FromPixels({10, -5}), engine::Vec2(6, -3));
}

}  // namespace
