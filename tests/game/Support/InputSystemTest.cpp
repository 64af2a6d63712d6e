#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/InputSystem.h"
#include "engine/input/DragUnits.h"
#include "support/TestWorld.h"

using engine::Vec2;
using Support::InputSystem;
using Support::SwipeDirection;

namespace {

// Records every event of the input system in order, as text.
struct Journal {
    std::vector<std::string> entries;
    void Touch(Vec2 p) { Add("touch", p); }
    void Release(Vec2 p) { Add("release", p); }
    void Drag(Vec2 d) { Add("drag", d); }
    void Cancel(Vec2 p) { Add("cancel", p); }
    void Along(Vec2 d) { Add("along", d); }
    void Swipe(SwipeDirection d) {
        static const char* const NAMES[] = {"Left", "Right", "Up", "Down"};
        entries.push_back(std::string("swipe ") + NAMES[static_cast<int>(d)]);
    }
    void Add(const char* what, Vec2 v) {
        char text[64];
        std::snprintf(text, sizeof(text), "%s %.3f %.3f", what, v.x, v.y);
        entries.emplace_back(text);
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.OnTouchAction.Subscribe(&journal, &Journal::Touch);
        input.OnReleaseAction.Subscribe(&journal, &Journal::Release);
        input.OnDragAction.Subscribe(&journal, &Journal::Drag);
        input.OnDirectionalSwipeAction.Subscribe(&journal, &Journal::Along);
        input.OnSwipeAction.Subscribe(&journal, &Journal::Swipe);
        input.OnCancelAction.Subscribe(&journal, &Journal::Cancel);
    }
    void TearDown() override { engine::DragUnits::Reset(); }
    // A press at `from` and a release after a last movement of `delta`.
    void Gesture(Vec2 from, Vec2 delta) {
        world.Pointers().PointerDown(0, from);
        world.Pointers().PointerUp(0, from + delta);
        world.StepFrame();
    }
    testing_support::TestWorld world;
    InputSystem& input = world.Add<InputSystem>("Input Surface");
    Journal journal;
};

struct SwipeCase {
    Vec2 delta;
    std::vector<std::string> afterRelease;  // what follows the touch and the release
};

TEST_F(InputSystemTest, TheReleaseMovementDecidesTheSwipe) {
    const SwipeCase cases[] = {
        {{3, 1}, {"along 0.949 0.316", "swipe Right"}},
        {{-5, 0}, {"along -1.000 0.000", "swipe Left"}},
        {{0, 4}, {"along 0.000 1.000", "swipe Up"}},
        {{0, -2}, {"along 0.000 -1.000", "swipe Down"}},  // exactly the minimum counts
        {{2, 2}, {"along 0.707 0.707"}},                  // a tie: direction only
        {{1, 1}, {}},                                     // too short
        {{0, 0}, {}},                                     // a tap
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x) + "," + std::to_string(c.delta.y));
        journal.entries.clear();
        Gesture({100, 100}, c.delta);
        std::vector<std::string> expected{"touch 100.000 100.000"};
        char release[64];
        std::snprintf(release, sizeof(release), "release %.3f %.3f", 100 + c.delta.x, 100 + c.delta.y);
        expected.emplace_back(release);
        expected.insert(expected.end(), c.afterRelease.begin(), c.afterRelease.end());
        EXPECT_EQ(journal.entries, expected);
    }
}

// The gesture covers 50 units to the right, far over the minimum, yet no direction or swipe
// follows: the release comes at the point of the last move, so its own movement is zero.
TEST_F(InputSystemTest, DragStepsReportTheirMovementAndOnlyTheLastStepCountsForTheSwipe) {
    world.Pointers().PointerDown(0, {0, 0});
    world.Pointers().PointerMove(0, {50, 0});
    world.Pointers().PointerMove(0, {50, 1});
    world.Pointers().PointerUp(0, {50, 1});  // the release itself did not move
    world.StepFrame();
    const std::vector<std::string> expected{"touch 0.000 0.000", "drag 50.000 0.000", "drag 0.000 1.000", "release 50.000 1.000"};
    EXPECT_EQ(journal.entries, expected);
}

TEST_F(InputSystemTest, EachFingersReleaseIsReportedAndTheFirstClearsHolding) {
    world.Pointers().PointerDown(0, {0, 0});
    world.Pointers().PointerDown(1, {10, 10});
    world.Pointers().PointerUp(0, {5, 0});  // swipes although finger 1 is still down
    world.Pointers().PointerUp(1, {10, 10});
    world.StepFrame();
    const std::vector<std::string> expected{"touch 0.000 0.000", "touch 10.000 10.000", "release 5.000 0.000",
                                            "along 1.000 0.000", "swipe Right",         "release 10.000 10.000"};
    EXPECT_EQ(journal.entries, expected);
}

// Two listeners on two separate events write into one list, which makes the order between the
// events visible. Code that reacts to a release can count on running before the swipe is reported.
TEST_F(InputSystemTest, ReleaseSubscribersRunBeforeTheSwipeEvents) {
    std::vector<std::string> order;
    input.OnReleaseAction.Subscribe(&order, [&order](Vec2) { order.push_back("release"); });
    input.OnSwipeAction.Subscribe(&order, [&order](SwipeDirection) { order.push_back("swipe"); });
    Gesture({0, 0}, {10, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"release", "swipe"}));
}

// A touch the system took away ends with a cancel: no release, and no swipe however far it went.
// The pointer is gone after it, so its late release is nobody's.
TEST_F(InputSystemTest, ACancelledTouchEndsWithNeitherAReleaseNorASwipe) {
    world.Pointers().PointerDown(0, {0, 0});
    world.Pointers().PointerMove(0, {30, 0});
    world.Pointers().PointerCancel(0, {40, 0});
    world.Pointers().PointerUp(0, {40, 0});
    world.StepFrame();
    const std::vector<std::string> expected{"touch 0.000 0.000", "drag 30.000 0.000", "cancel 40.000 0.000"};
    EXPECT_EQ(journal.entries, expected);
}

// Movements are in drag units, positions in screen pixels; the swipe's minimum is in drag units too.
TEST_F(InputSystemTest, MovementsCountInDragUnitsAndPositionsInPixels) {
    engine::DragUnits::SetPerPixel(0.6f);
    world.Pointers().PointerDown(0, {100, 100});
    world.Pointers().PointerMove(0, {110, 100});
    world.Pointers().PointerUp(0, {110, 103});  // 3 pixels: 1.8 units, under the minimum of 2
    world.Pointers().PointerDown(0, {0, 0});
    world.Pointers().PointerUp(0, {0, -5});  // 3 units: a swipe
    world.StepFrame();
    const std::vector<std::string> expected{
        "touch 100.000 100.000", "drag 6.000 0.000", "release 110.000 103.000", "touch 0.000 0.000", "release 0.000 -5.000",
        "along 0.000 -1.000",    "swipe Down"};
    EXPECT_EQ(journal.entries, expected);
}

}  // namespace
