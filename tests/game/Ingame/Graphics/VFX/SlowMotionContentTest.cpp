// A level file that places slow motion, its effects and the charge display: it loads and plays,
// and the values no sound level may hold are refused when it is read.
#include <gtest/gtest.h>

#include <string>

#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/UiController.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Time.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using engine::Time;
using testing_support::TestWorld;

// TIME_SCALE and START_VALUE stand where numbers belong, so this is not valid JSON until Level()
// fills them in. The order of the objects and components matters: the refused cases name them by
// index, counted from zero, so /objects/2/components/1 is the slow motion effect on Managers and
// components/3 the aberration controller.
const std::string LEVEL = R"({
  "assets": [
    {"type": "Engine.Render.ChromaticAberration", "name": "Aberration", "active": false, "intensity": 0.1},
    {"type": "Engine.Render.VolumeProfile", "name": "Slow Motion Profile", "effects": ["Aberration"]}
  ],
  "objects": [
    {"name": "Game", "components": [{"type": "Support.GameController"}]},
    {"name": "Player", "components": [{"type": "Ingame.PlayerEventController"}]},
    {"name": "Managers", "components": [
      {"type": "Ingame.SlowMotionController", "slowMotionDuration": 1.5},
      {"type": "Ingame.Graphics.VFX.SlowMotionEffect", "timeScale": TIME_SCALE, "lerpDuration": 0.5},
      {"type": "Engine.Render.PostProcessVolume", "sharedProfile": "Slow Motion Profile"},
      {"type": "Ingame.Graphics.VFX.ChromaticAbberationController", "volumeReference": "Managers",
       "startValue": START_VALUE, "endValue": 0.6, "lerpDuration": 0.5},
      {"type": "Ingame.UI.UiController", "uiDashesController": "Hud/Row"}
    ]},
    {"name": "Hud", "children": [
      {"name": "Row", "components": [{"type": "Ingame.UI.UiPlayerDashesController", "uiCharges": ["Hud/Row/First", "Hud/Row/Second"]}],
       "children": [
         {"name": "First", "components": [{"type": "Engine.UI.Image"}, {"type": "Ingame.UI.UiCharge", "chargeImage": "Hud/Row/First", "animationSpeed": 3}]},
         {"name": "Second", "components": [{"type": "Engine.UI.Image"}, {"type": "Ingame.UI.UiCharge", "chargeImage": "Hud/Row/Second", "animationSpeed": 3}]}
       ]},
      {"name": "Message", "components": [{"type": "Engine.UI.CanvasGroup"},
        {"type": "Ingame.UI.UiOutOfCharges", "animationSpeed": 18, "messageDuration": 0.5}]}
    ]}
  ]
})";

// Works on a copy, so the shared text keeps its placeholders for the next caller. The values are
// pasted in as raw JSON.
std::string Level(const std::string& timeScale, const std::string& startValue) {
    std::string text = LEVEL;
    // The 10 here and the 11 below are the lengths of the placeholder words and must change with
    // them. If a word were absent from the text, find would return npos and replace would throw
    // std::out_of_range.
    text.replace(text.find("TIME_SCALE"), 10, timeScale);
    text.replace(text.find("START_VALUE"), 11, startValue);
    return text;
}

TEST(SlowMotionContent, ALevelPlacesSlowMotionItsEffectsAndTheChargeRow) {
    TestWorld world;
    const std::string text = Level("0.25", "0.2");
    // The loader captures the text by reference, so the text has to outlive each load of this
    // scene.
    world.Engine().Scenes().Add(
        "level", [&](engine::Scene& scene) { engine::SceneFileReader::ReadText(text, "level.json", scene, world.Engine()); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    auto* hub = Ingame::PlayerEventController::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(Ingame::SlowMotionController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Ingame::SlowMotionController::Instance()->SlowMotionDuration(), 1.5f);

    engine::SceneObject* managers = world.Scene().Find("Managers");
    auto* aberration = managers->GetComponent<Ingame::Graphics::VFX::ChromaticAbberationController>();
    ASSERT_NE(aberration->EffectToChange(), nullptr) << "found through the volume's profile";

    hub->Aim({1, 0, 0});
    // Long enough for both half-second lerps to finish, yet well short of the 1.5 s slow motion
    // lasts, so the scale and the intensity are read at their targets. The aberration asset is
    // authored inactive at 0.1, so neither result can come from the file.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    EXPECT_TRUE(aberration->EffectToChange()->Active());
    EXPECT_NEAR(aberration->EffectToChange()->Intensity(), 0.6f, 0.02f);

    // Nothing is stepped before the checks that follow: normal speed, the effect switched off and
    // the message in place of the row must all come about within this call.
    hub->CancelDash();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(aberration->EffectToChange()->Active());
    EXPECT_FALSE(world.Scene().Find("Hud/Row/First")->GetComponent<engine::Image>()->Enabled()) << "message up, row hidden";
    EXPECT_GT(world.Scene().Find("Hud/Message")->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);

    // One active charge of two leaves the second to empty. The second stepped next outlasts the
    // half-second message, so the row is visible again when its fill is read.
    Ingame::UI::UiController::Instance()->UiDashesController()->SetNumberOfActiveCharges(1);
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(world.Scene().Find("Hud/Row/Second")->GetComponent<engine::Image>()->FillAmount(), 0.0f);
    EXPECT_TRUE(world.Scene().Find("Hud/Row/Second")->GetComponent<engine::Image>()->Enabled()) << "message over";
}

// The values are text because they are pasted into the level as they stand; path is where the
// reader must say the bad one is.
struct RefusedCase {
    const char* name;
    const char* timeScale;
    const char* startValue;
    const char* path;
};

class RefusedValues : public testing::TestWithParam<RefusedCase> {};

// The level is read straight into a bare scene, without being loaded into the engine, so only the
// reader can refuse it.
TEST_P(RefusedValues, AreNamedWithTheirPath) {
    TestWorld world;
    engine::Scene scene{"Read"};
    try {
        engine::SceneFileReader::ReadText(Level(GetParam().timeScale, GetParam().startValue), "level.json", scene, world.Engine());
        // FAIL returns from the test, so when a bad value is accepted the check after the catch
        // block is not reached.
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.JsonPath(), GetParam().path) << e.what();
    }
    // Game and Player come before the bad value in the file, so an empty scene shows that a
    // refused read leaves no partly built objects behind.
    EXPECT_TRUE(scene.Objects().empty());
}

// Each case spoils one value and keeps the other as in the level that loads, 0.25 or 0.2, so the
// reported path can only point to the spoiled one.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValues,
                         testing::Values(RefusedCase{"FrozenTarget", "0", "0.2", "/objects/2/components/1/timeScale"},
                                         RefusedCase{"NegativeTarget", "-0.5", "0.2", "/objects/2/components/1/timeScale"},
                                         RefusedCase{"IntensityAboveOne", "0.25", "1.5", "/objects/2/components/3/startValue"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
