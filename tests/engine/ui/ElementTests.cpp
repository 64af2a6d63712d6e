/*
 * Checks that canvas groups, images and sliders keep their values in range, and that a slider
 * reports the changes it makes. Each test builds its own TestWorld, adds the elements under test
 * and reads the results back through their getters. The slider fixture also subscribes a
 * ChangeLog, so a test can compare the stored value with the events raised on the way to it. The
 * pointer test feeds presses and moves into the world and steps a frame before it looks at the
 * slider.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using engine::Slider;
using testing_support::TestWorld;
using testing_support::UiTestScene;

// NaN compares unequal to everything, itself included, so a plain comparison clamp could let it
// through. The tables below therefore give it a row of its own and expect 0.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

TEST(UnitIntervalValues, CanvasGroupAlphaAndImageFillStayWithinZeroAndOne) {
    TestWorld world;
    auto& group = world.Add<engine::CanvasGroup>("Group");
    auto& image = world.Add<engine::Image>("Image");
    const struct {
        float given;
        float kept;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NOT_A_NUMBER, 0.0f}};
    // The same two components go through all the rows, so every setter has to replace what the row
    // before left. NaN comes right after 1.5, which was kept as 1, so reading 0 shows that NaN is
    // turned into 0 and not just ignored.
    for (const auto& c : cases) {
        group.SetAlpha(c.given);
        image.SetFillAmount(c.given);
        EXPECT_EQ(group.Alpha(), c.kept) << c.given;
        EXPECT_EQ(image.FillAmount(), c.kept) << c.given;
    }
}

TEST(UnitIntervalValues, GroupsMultiplyTheAlphaOfEverythingBelow) {
    TestWorld world;
    engine::SceneObject& root = world.CreateObject("Root");
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    engine::SceneObject& child = world.CreateObject("Child", &root.GetTransform());
    auto& childGroup = child.AddComponent<engine::CanvasGroup>();
    childGroup.SetAlpha(0.5f);
    auto& image = child.AddComponent<engine::Image>();
    image.SetAlpha(0.8f);
    // 0.5 from the root group, 0.5 from the child's group and 0.8 from the image multiply to 0.2.
    // The child's group sits on the same object as the image, so a group also covers its own
    // object.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    childGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f) << "a disabled group has no effect";
}

// Counts the value-changed events of a slider, with the values they carried.
struct ChangeLog {
    std::vector<float> values;
    void OnChanged(float value) { values.push_back(value); }
};

class SliderTest : public ::testing::Test {
protected:
    // The members below are already built when the constructor body runs, so both the slider and
    // the log can be used here.
    SliderTest() { slider.OnValueChanged.Subscribe(&log, &ChangeLog::OnChanged); }
    // Has to stay above the slider, whose initializer adds it to this world.
    TestWorld world;
    Slider& slider = world.Add<Slider>("Slider");
    ChangeLog log;
};

TEST_F(SliderTest, ValueIsClampedAndTheEventFiresOnlyOnARealChange) {
    slider.SetMaxValue(10.0f);
    EXPECT_TRUE(log.values.empty()) << "widening the range leaves 0 where it is";
    const struct {
        float given;
        float kept;
        bool raised;
    } steps[] = {
        {4.0f, 4.0f, true},  {4.0f, 4.0f, false},         {12.0f, 10.0f, true}, {11.0f, 10.0f, false},
        {-3.0f, 0.0f, true}, {NOT_A_NUMBER, 0.0f, false}, {0.0f, 0.0f, false},
    };
    std::size_t expectedEvents = 0;
    // The rows build on one another, because an event depends on the value left by the row before.
    // From 4, asking for 12 keeps 10 and raises an event; asking for 11 then gives 10 again and
    // raises none. NaN becomes 0, which the slider already holds after -3, so that is silent too.
    for (const auto& step : steps) {
        slider.SetValue(step.given);
        EXPECT_EQ(slider.Value(), step.kept) << step.given;
        if (step.raised) ++expectedEvents;
        // Stops the test on a wrong count, so that back() below is not called on an empty log.
        ASSERT_EQ(log.values.size(), expectedEvents) << step.given;
        if (step.raised) {
            EXPECT_EQ(log.values.back(), step.kept);
        }
    }
    slider.SetValueWithoutNotify(7.0f);
    EXPECT_EQ(slider.Value(), 7.0f);
    EXPECT_EQ(log.values.size(), expectedEvents);
}

TEST_F(SliderTest, NarrowingTheRangeOrWholeNumbersMoveTheValueAndSaySo) {
    slider.SetMaxValue(10.0f);
    slider.SetValue(7.6f);
    // Drops the events of the setup, so the list at the end starts with the first narrowing.
    log.values.clear();

    // 7.6 no longer fits and is pulled down to 5, which raises an event although nobody called
    // SetValue.
    slider.SetMaxValue(5.0f);
    EXPECT_EQ(slider.Value(), 5.0f);
    slider.SetMinValue(6.0f);  // upside down: the value still lies between the two ends
    EXPECT_EQ(slider.Value(), 5.0f);
    slider.SetMinValue(2.0f);
    slider.SetMaxValue(3.0f);
    EXPECT_EQ(slider.Value(), 3.0f);
    slider.SetMaxValue(8.0f);
    slider.SetValue(5.4f);
    // Rounds the current 5.4 to 5 at once and raises an event for it.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.Value(), 5.0f);
    // A half goes up here: 6.5 becomes 7, where rounding to the nearest even number would give 6.
    slider.SetValue(6.5f);
    EXPECT_EQ(slider.Value(), 7.0f);
    // One entry for each real change, in order. Setting the minimum to 6 and then to 2 left the
    // value at 5 and so added nothing.
    EXPECT_EQ(log.values, (std::vector<float>{5.0f, 3.0f, 5.4f, 5.0f, 7.0f}));
}

TEST(SliderAuthoring, AnAuthoredValueOutsideTheRangeIsClampedQuietlyOnCreation) {
    // What the pause menu relies on: the range is authored, and setting a stored sensitivity
    // outside it shows it clamped.
    TestWorld world;
    engine::SceneObject& original = world.Engine().Templates().CreateObject("Menu");
    auto& authored = original.AddComponent<Slider>();
    authored.SetValueWithoutNotify(0.5f);
    // Fields written as the content loader writes them: straight into the members.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Engine.UI.Slider");
    // The field lookups below go through this pointer, so the test has to end here if the type
    // isn't registered.
    ASSERT_NE(type, nullptr);
    type->FindField("minValue")->set(authored, engine::FieldValue(1.0f));
    type->FindField("maxValue")->set(authored, engine::FieldValue(10.0f));
    // Written past the setters, so 25 can stand above the maximum of 10 until a copy is made.
    type->FindField("value")->set(authored, engine::FieldValue(25.0f));

    auto& copy = *world.Engine().Instantiate(original).GetComponent<Slider>();
    EXPECT_EQ(copy.Value(), 10.0f);
    ChangeLog log;
    copy.OnValueChanged.Subscribe(&log, &ChangeLog::OnChanged);
    // 42 is clamped to 10, which the copy already holds, so there is no change to report.
    copy.SetValue(42.0f);
    EXPECT_TRUE(log.values.empty()) << "already at the top of its range";
    copy.SetValue(3.0f);
    EXPECT_EQ(log.values, std::vector<float>{3.0f});
}

TEST(SliderPointer, PressingAndDraggingAlongTheSliderSetsTheValue) {
    TestWorld world;
    UiTestScene ui(world, 1000, 2000);
    engine::SceneObject& object = ui.AddElement("Slider", {{100, 100}, {400, 40}});
    auto& slider = object.AddComponent<Slider>();
    slider.SetMinValue(1.0f);
    slider.SetMaxValue(9.0f);
    auto& fill = *ui.AddElement("Fill", {{0, 0}, {0, 0}}, &object.GetTransform()).GetComponent<engine::RectTransform>();
    // The fill starts without any size, so the widths checked below are the slider's doing.
    fill.SetSizeDelta({0, 0});
    slider.SetFillRect(&fill);

    // The slider spans x from 100 to 500. A press at 200 is (200 - 100) / 400 = 0.25 along, which
    // gives 1 + 0.25 * 8 = 3 and a fill of 0.25 * 400 = 100 px.
    world.Pointers().PointerDown(0, {200, 120});  // a quarter of the way along
    world.StepFrame();
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_NEAR(fill.ScreenRect().size.x, 100.0f, 1e-3f) << "the fill reaches the value";

    // The pointer has left the slider both sideways and upwards, yet the drag goes on and the
    // value stops at the maximum.
    world.Pointers().PointerMove(0, {900, 500});  // beyond the end
    world.StepFrame();
    EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
    EXPECT_NEAR(fill.ScreenRect().size.x, 400.0f, 1e-3f);

    slider.SetInteractable(false);
    // The pointer was never released, so this would drag the value to the minimum of 1 if the
    // slider still listened.
    world.Pointers().PointerMove(0, {100, 120});
    world.StepFrame();
    EXPECT_FLOAT_EQ(slider.Value(), 9.0f) << "a slider that isn't interactable ignores the pointer";
}

}  // namespace
