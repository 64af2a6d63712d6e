// The dash-charge row: which indicators fill and empty, from where, and how fast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "support/AuthoredFields.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using Ingame::UI::UiCharge;
using Ingame::UI::UiPlayerDashesController;
using testing_support::SetAuthored;
using testing_support::TestWorld;

constexpr float SPEED = 2.0f;  // fill per second of scaled time

// A row of three full indicators, each image on its indicator's own object.
class ChargeRow : public testing::Test {
protected:
    ChargeRow() : ui(world), row(world.Add<UiPlayerDashesController>("Row")) {
        engine::FieldList charges;
        for (int i = 0; i < 3; ++i) {
            auto& image = ui.Add<engine::Image>("Charge" + std::to_string(i), {{i * 50.0f, 0}, {40, 40}});
            image.SetType(engine::ImageType::Filled);
            auto& charge = image.GetSceneObject().AddComponent<UiCharge>();
            SetAuthored(charge, "chargeImage", static_cast<engine::Object*>(&image));
            SetAuthored(charge, "animationSpeed", SPEED);
            images.push_back(&image);
            indicators.push_back(&charge);
            // The order of this list is the order of the row: the first entries stay full for a
            // given count, and the last one is the first to empty.
            charges.emplace_back(static_cast<engine::Object*>(&charge));
        }
        SetAuthored(row, "uiCharges", charges);
        // The authored fields must be set before this frame, because it is the one in which the
        // components start.
        world.StepFrame();
    }

    // IsTurnedOn gives the state an indicator is heading for and changes as soon as the count is
    // set, while the fill amount follows over the next frames. The tests therefore look at both.
    std::vector<bool> TurnedOn() const {
        std::vector<bool> on;
        for (const UiCharge* c : indicators) on.push_back(c->IsTurnedOn());
        return on;
    }
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const engine::Image* i : images) fills.push_back(i->FillAmount());
        return fills;
    }

    // The world has to stay declared first: members are initialised in this order, and both the
    // interface scene and the row are made from it.
    TestWorld world;
    testing_support::UiTestScene ui;
    UiPlayerDashesController& row;
    // The objects in both lists belong to the scene, not to the fixture. The same index in each
    // means the same charge.
    std::vector<engine::Image*> images;
    std::vector<UiCharge*> indicators;
};

struct CountCase {
    const char* name;
    int count;
    std::vector<bool> on;
};

// ChargeRow is already a testing::Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class ChargeCounts : public ChargeRow, public testing::WithParamInterface<CountCase> {};

// The count is not clamped: 0 or less empties all, more than the row fills all.
TEST_P(ChargeCounts, FirstNFullTheRestEmpty) {
    row.SetNumberOfActiveCharges(GetParam().count);
    // A full emptying takes 0.5 s at this speed, so one second is enough for each indicator to
    // settle.
    world.StepSeconds(1.0f);
    EXPECT_EQ(TurnedOn(), GetParam().on);
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The fill must stop at its ends: 60 steps of 2/60 without a limit would carry an emptying
        // indicator from 1 to about -1.
        EXPECT_FLOAT_EQ(images[i]->FillAmount(), GetParam().on[i] ? 1.0f : 0.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ChargeCounts,
                         testing::Values(CountCase{"Negative", -3, {false, false, false}}, CountCase{"Zero", 0, {false, false, false}},
                                         CountCase{"One", 1, {true, false, false}}, CountCase{"Two", 2, {true, true, false}},
                                         CountCase{"All", 3, {true, true, true}}, CountCase{"MoreThanTheRow", 7, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChargeRow, SpendingEmptiesFromTheEndAndARepeatedCountRestartsNothing) {
    row.SetNumberOfActiveCharges(2);
    world.StepSeconds(0.25f);
    const std::vector<float> quarter = Fills();
    EXPECT_FLOAT_EQ(quarter[0], 1.0f);
    EXPECT_FLOAT_EQ(quarter[1], 1.0f);
    // A frame moves the fill by 2/60, about 0.033, so 15 frames take off 0.5. The tolerance leaves
    // room for one more step, taken inside the call that sets the count.
    EXPECT_NEAR(quarter[2], 1.0f - SPEED * 0.25f, 0.04f);

    row.SetNumberOfActiveCharges(2);  // as a regeneration tick with nothing regenerated does
    world.StepFrame();
    // Exactly one step is allowed. A repeated count that restarted the emptying would take another
    // step inside the call and miss by 0.033.
    EXPECT_NEAR(images[2]->FillAmount(), quarter[2] - SPEED * TestWorld::FRAME_TIME, 1e-4f) << "the emptying goes on from where it was";
}

TEST_F(ChargeRow, AReversalHalfwayFillsAgainFromTheCurrentAmount) {
    row.SetNumberOfActiveCharges(2);
    world.StepSeconds(0.25f);
    const float half = images[2]->FillAmount();
    // The reversal has to meet a fill that is truly on its way. From an end of the range,
    // continuing and starting over could look the same.
    ASSERT_GT(half, 0.3f);
    ASSERT_LT(half, 0.7f);

    row.SetNumberOfActiveCharges(3);
    EXPECT_TRUE(indicators[2]->IsTurnedOn());
    world.StepFrames(6);
    // Seven steps for six frames, because the call that turns the indicator on takes the first one
    // itself. From about 0.47 this reaches 0.70, still short of the limit at 1.
    EXPECT_NEAR(images[2]->FillAmount(), half + SPEED * 7 * TestWorld::FRAME_TIME, 1e-3f);
}

TEST_F(ChargeRow, FillsRunOnScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    row.SetNumberOfActiveCharges(0);
    world.StepSeconds(0.5f);
    // Half a second at half speed is 0.25 s of scaled time, which takes off 0.5. In real time the
    // indicator would already be empty.
    EXPECT_NEAR(images[0]->FillAmount(), 1.0f - SPEED * 0.25f, 0.04f);
    engine::Time::SetTimeScale(0.0f);
    const std::vector<float> frozen = Fills();
    world.StepSeconds(1.0f);
    // Exact equality works because a step at scale 0 adds nothing, and the fills were caught
    // halfway, where any movement would show.
    EXPECT_EQ(Fills(), frozen) << "a clock at 0 freezes the row";
}

TEST_F(ChargeRow, HidingDisablesTheIndicatorsOwnImagesWhileTheFillsGoOn) {
    // The third indicator's fill image sits on another object, which hiding does not touch.
    auto& elsewhere = ui.Add<engine::Image>("Elsewhere", {{0, 100}, {40, 40}});
    // The field is changed after the indicator has started, so the test also relies on the
    // indicator using the current image when it animates.
    SetAuthored(*indicators[2], "chargeImage", static_cast<engine::Object*>(&elsewhere));

    row.SetNumberOfActiveCharges(0);
    row.HideCharges();
    EXPECT_FALSE(images[0]->Enabled());
    // This image is no longer the one the third indicator fills, yet it is disabled: hiding goes
    // by the indicator's own object, not by its chargeImage field.
    EXPECT_FALSE(images[2]->Enabled());
    EXPECT_TRUE(elsewhere.Enabled());
    world.StepSeconds(0.2f);
    // About 13 steps of 0.033 leave some 0.57, well under the bound, whereas an emptying halted by
    // hiding would have stayed near 1.
    EXPECT_LT(images[0]->FillAmount(), 0.7f) << "the emptying runs while hidden";
    EXPECT_LT(elsewhere.FillAmount(), 0.7f);

    row.ShowCharges();
    EXPECT_EQ((std::vector<bool>{images[0]->Enabled(), images[1]->Enabled(), images[2]->Enabled()}), (std::vector<bool>{true, true, true}));
}

}  // namespace
