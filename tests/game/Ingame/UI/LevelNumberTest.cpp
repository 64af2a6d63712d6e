// The level number on the heads-up display: the active scene's place among the build's levels, the
// scenes between the tutorial that opens the build and the feedback screen that closes it, and
// nothing on a scene that is not one of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Ingame/ExitDoor.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Ingame/UI/UiLevelNumber.h"
#include "UiFeedbackScreenController.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

using Ingame::UI::UiLevelNumber;
using testing_support::GameContent;

struct NumberCase {
    const char* name;
    int buildIndex, sceneCount, before, after;
    std::optional<std::string> text;
};

TEST(UiLevelNumberText, CountsOnlyTheScenesBetweenTheOpeningAndClosingOnes) {
    const NumberCase cases[] = {
        {"the first level", 1, 22, 1, 1, "1 / 20"},
        {"a level in the middle", 3, 22, 1, 1, "3 / 20"},
        {"the last level", 20, 22, 1, 1, "20 / 20"},
        {"the tutorial", 0, 22, 1, 1, std::nullopt},
        {"the feedback screen", 21, 22, 1, 1, std::nullopt},
        {"the only level", 1, 3, 1, 1, "1 / 1"},
        {"a scene played on its own", 0, 1, 1, 1, std::nullopt},
        {"a build that is all levels", 0, 4, 0, 0, "1 / 4"},
        {"a scene not from the list", -1, 6, 1, 1, std::nullopt},
        {"a build of nothing but its ends", 1, 2, 1, 1, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(UiLevelNumber::Text(c.buildIndex, c.sceneCount, c.before, c.after), c.text) << c.name;
    }
}

template <class T>
bool Has(engine::Scene& scene) {
    for (engine::Component* component : scene.AllComponents()) {
        if (dynamic_cast<T*>(component)) return true;
    }
    return false;
}

// The game's build: the number shown on each scene, and what the count takes for granted (the
// tutorial first, the feedback screen last, levels between).
TEST(UiLevelNumberContent, EachLevelOfTheBuildShowsItsPlaceAndTheOthersShowNone) {
    testing_support::TestWorld world;
    GameContent::Install(world.Engine());
    const int scenes = world.Engine().SceneCount();
    ASSERT_GE(scenes, 3);
    const std::string levels = std::to_string(scenes - 2);
    for (int index = 0; index < scenes; ++index) {
        SCOPED_TRACE(world.Engine().Scenes().NameAt(index));
        ASSERT_TRUE(world.Engine().LoadSceneNow(index));
        world.StepFrame();
        engine::Scene& scene = world.Scene();
        engine::SceneObject* number = scene.Find("HUD/Level Number");
        const engine::RichTextLabel* label = number ? number->GetComponent<engine::RichTextLabel>() : nullptr;
        if (index == 0) {
            EXPECT_TRUE(Has<Ingame::UI::TutorialsManager>(scene)) << "the build opens with the tutorial";
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->Enabled()) << "the tutorial is not counted";
        } else if (index == scenes - 1) {
            EXPECT_TRUE(Has<UiFeedbackScreenController>(scene)) << "the build closes with the feedback screen";
            EXPECT_EQ(label, nullptr) << "no HUD there";
        } else {
            EXPECT_TRUE(Has<Ingame::ExitDoor>(scene)) << "a level";
            ASSERT_NE(label, nullptr) << "every level shows its number";
            EXPECT_TRUE(label->Enabled());
            EXPECT_EQ(label->Text(), std::to_string(index) + " / " + levels);
        }
    }
}

}  // namespace
