// The out-of-charges message: a refused release blinks it in place of the hidden charge row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Ingame/PlayerEventController.h"
#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiController.h"
#include "Ingame/UI/UiOutOfCharges.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "Support/VibrationController.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/AuthoredFields.h"
#include "support/RecordingHapticsScope.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using Ingame::UI::UiCharge;
using Ingame::UI::UiController;
using Ingame::UI::UiOutOfCharges;
using Ingame::UI::UiPlayerDashesController;
using testing_support::SetAuthored;
using testing_support::TestWorld;

// Drives the message that stands in for the charge row when a dash is refused. The fixture wires
// one charge into a row and a UiController, adds the message and steps a frame; a test then calls
// CancelDash on the hub and steps on, reading the group's alpha for the blink and chargeImage for
// the row. The vibration mode is static state, so the fixture sets it and puts it back.
constexpr float FRAME = TestWorld::FRAME_TIME;
constexpr int SOFT_IMPACT = 8;

class OutOfCharges : public testing::Test {
protected:
    // Members are built in declaration order, so world exists before ui and hub, which are both
    // made from it.
    OutOfCharges() : ui(world), hub(world.Add<Ingame::PlayerEventController>("Player")) {
        Support::VibrationController::SetMode(Support::VibrationMode::Improved);
        auto& image = ui.Add<engine::Image>("Charge", {{0, 0}, {40, 40}});
        chargeImage = &image;
        auto& charge = image.GetSceneObject().AddComponent<UiCharge>();
        SetAuthored(charge, "chargeImage", static_cast<engine::Object*>(&image));
        auto& row = world.Add<UiPlayerDashesController>("Row");
        // The references run from controller to row to charge to image, so the image's Enabled()
        // tells the tests whether the row is showing.
        SetAuthored(row, "uiCharges", engine::FieldList{engine::FieldValue(static_cast<engine::Object*>(&charge))});
        auto& controller = world.Add<UiController>("Ui");
        SetAuthored(controller, "uiDashesController", static_cast<engine::Object*>(&row));

        engine::SceneObject& object = ui.AddElement("Message", {{0, 50}, {200, 40}});
        object.SetActive(false);  // fields before creation, as content loads them
        group = &object.AddComponent<engine::CanvasGroup>();
        message = &object.AddComponent<UiOutOfCharges>();
        SetAuthored(*message, "animationSpeed", 18.0f);  // 0.3 a frame: a full blink
        SetAuthored(*message, "messageDuration", 1.0f);
        object.SetActive(true);
        world.StepFrame();
    }
    ~OutOfCharges() override { Support::VibrationController::SetMode(Support::VibrationMode::Disabled); }

    std::vector<int> Haptics() const {
        std::vector<int> kinds;
        for (const engine::HapticCall& call : haptics.Calls()) kinds.push_back(call.kind);
        return kinds;
    }

    TestWorld world;
    testing_support::RecordingHapticsScope haptics;
    testing_support::UiTestScene ui;
    Ingame::PlayerEventController& hub;
    engine::Image* chargeImage = nullptr;
    engine::CanvasGroup* group = nullptr;
    UiOutOfCharges* message = nullptr;
};

TEST_F(OutOfCharges, StartsInvisibleThenBlinksForItsDurationWithTheRowHidden) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    hub.CancelDash();
    EXPECT_EQ(Haptics(), std::vector<int>{SOFT_IMPACT});
    EXPECT_FALSE(chargeImage->Enabled());

    // At 0.3 a frame the alpha falls from 1 to 0, turns, rises to within 0.2 of 1, turns...
    bool reachedZero = false;
    bool roseAgain = false;
    int frames = 0;
    while (!chargeImage->Enabled() && frames < 600) {
        world.StepFrame();
        ++frames;
        // The last frame must not be sampled: the alpha is 0 once the message has ended, and that
        // would pass for the bottom of a blink.
        if (chargeImage->Enabled()) break;
        if (group->Alpha() == 0.0f) reachedZero = true;
        if (reachedZero && group->Alpha() > 0.8f) roseAgain = true;
    }
    EXPECT_TRUE(reachedZero);
    EXPECT_TRUE(roseAgain);
    // At 60 frames a second this accepts 58 to 62 frames. The cap of 600 in the loop only stops a
    // row that never returns from hanging the test.
    EXPECT_NEAR(frames * FRAME, 1.0f, 2.5f * FRAME) << "shown until just over its duration";
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(OutOfCharges, ASecondRefusalRestartsItAndTheRowIsShownOnceAtTheEnd) {
    hub.CancelDash();
    world.StepSeconds(0.5f);
    hub.CancelDash();
    EXPECT_NEAR(group->Alpha(), 1.0f - 18.0f * FRAME, 1e-5f) << "restarted from the top, one step down";
    EXPECT_EQ(Haptics(), (std::vector<int>{SOFT_IMPACT, SOFT_IMPACT}));

    // Counted from the second refusal. Had the first one's timer kept running, the row would be
    // back after about 30 frames instead of 60.
    int hiddenFrames = 0;
    while (!chargeImage->Enabled() && hiddenFrames < 600) {
        world.StepFrame();
        ++hiddenFrames;
    }
    EXPECT_NEAR(hiddenFrames * FRAME, 1.0f, 2.5f * FRAME) << "until just over 1 s after the second";
}

TEST_F(OutOfCharges, InSlowMotionItStaysUpLongerInRealTime) {
    engine::Time::SetTimeScale(0.5f);
    hub.CancelDash();
    // The duration runs on scaled time: 1.5 s at half speed is 0.75 s of the message's 1 s, and
    // the 0.6 s below brings it to 1.05 s.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(chargeImage->Enabled());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(chargeImage->Enabled());
}

struct HoverCase {
    const char* name;
    float animationSpeed;
};

class SmallSteps : public OutOfCharges, public testing::WithParamInterface<HoverCase> {};

// Below 0.2 a frame the first step already lands near the top: the direction turns every frame
// and the alpha alternates between 1 and 1 - s.
TEST_P(SmallSteps, HoverJustBelowOpaque) {
    // Replaces the fixture's 18 on a message that is already running, so the value has to be in
    // place before CancelDash starts the blink.
    SetAuthored(*message, "animationSpeed", GetParam().animationSpeed);
    const float step = GetParam().animationSpeed * FRAME;
    hub.CancelDash();
    // The first sample needs no frame, as CancelDash itself takes the first step down: at speed 3
    // the alpha is already 0.95.
    std::vector<float> alphas{group->Alpha()};
    for (int i = 0; i < 4; ++i) {
        world.StepFrame();
        alphas.push_back(group->Alpha());
    }
    const std::vector<float> expected{1.0f - step, 1.0f, 1.0f - step, 1.0f, 1.0f - step};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << i;
}

// Steps of 0.05 and about 0.183 a frame; a speed of 12 would give exactly 0.2.
INSTANTIATE_TEST_SUITE_P(Speeds, SmallSteps, testing::Values(HoverCase{"Slow", 3.0f}, HoverCase{"JustBelowTheBand", 11.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
