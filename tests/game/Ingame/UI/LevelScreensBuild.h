#pragma once
// A build of level scenes as the game's content lays them out, each with the managers, the win
// and lose screens with their buttons, the level transition (authored inactive), the pause button
// and the pause menu with its sensitivity slider, restart and close buttons. Every build of a
// scene fills `Level()` with its parts, so a test reaches the scene that is running now.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ingame/ButtonsBehaviour.h"
#include "Ingame/UI/UiAfterLevelMenu.h"
#include "Ingame/UI/UiLevelTransition.h"
#include "Ingame/UI/UiPauseMenu.h"
#include "Support/GameController.h"
#include "Support/LevelManager.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "support/AuthoredFields.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace screens_tests {

using testing_support::RefTo;
using testing_support::SetAuthored;

// Binds one operation of ButtonsBehaviour to a control's `list` ("onClick", "onValueChanged") the
// way content does, in authored lists that the control resolves on creation.
inline void BindAuthored(engine::Component& control, const std::string& list, Ingame::ButtonsBehaviour& target,
                         const std::string& operation, engine::Component* objectArgument = nullptr) {
    SetAuthored(control, list + "Targets", engine::FieldList{RefTo(target.GetSceneObject())});
    SetAuthored(control, list + "Operations", engine::FieldList{engine::FieldValue(std::string("ButtonsBehaviour." + operation))});
    SetAuthored(control, list + "ObjectArguments", engine::FieldList{RefTo(objectArgument ? &objectArgument->GetSceneObject() : nullptr)});
}

// Where the controls are, in screen pixels (the screen is 1000 x 2000).
constexpr engine::Rect SCREEN_BUTTON{{400, 100}, {200, 100}};  // next level on the win screen, restart on the lose screen
constexpr engine::Vec2 SCREEN_BUTTON_AT{500, 150};
constexpr engine::Rect PAUSE_BUTTON{{900, 1900}, {100, 100}};
constexpr engine::Vec2 PAUSE_BUTTON_AT{950, 1950};
constexpr engine::Rect SLIDER{{100, 1000}, {800, 50}};
constexpr engine::Rect CLOSE_BUTTON{{400, 500}, {200, 100}};
constexpr engine::Vec2 CLOSE_BUTTON_AT{500, 550};
constexpr engine::Rect MENU_RESTART_BUTTON{{400, 300}, {200, 100}};
constexpr engine::Vec2 MENU_RESTART_BUTTON_AT{500, 350};
constexpr float SLIDER_MIN = 1.0f;
constexpr float SLIDER_MAX = 10.0f;

// Opens on "Open" into "Open", a state of 1 s that plays on until "Close" leads to "Closing"
// (0.75 s): a level change waits for the length of "Open", the state it is in when asked.
inline std::unique_ptr<engine::AnimatorController> TransitionController() {
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->SetName("Level transition");
    controller->AddState("Closed", 0.0f);
    controller->AddState("Opening", 1.0f);
    controller->AddState("Open", 1.0f);
    controller->AddState("Closing", 0.75f);
    controller->AddTransition("Closed", "Opening", "Open");
    controller->AddTransition("Opening", "Open");
    controller->AddTransition("*", "Closing", "Close");
    return controller;
}

struct LevelParts {
    Support::GameController* game = nullptr;
    Ingame::ButtonsBehaviour* buttons = nullptr;
    engine::CanvasGroup* winScreen = nullptr;
    engine::RichTextLabel* winText = nullptr;
    engine::CanvasGroup* loseScreen = nullptr;
    engine::RichTextLabel* loseText = nullptr;
    Ingame::UI::UiAfterLevelMenu* afterLevelMenu = nullptr;
    Ingame::UI::UiLevelTransition* transition = nullptr;
    engine::Animator* animator = nullptr;
    engine::CanvasGroup* pauseMenu = nullptr;
    engine::Slider* sensitivity = nullptr;
};

struct LevelBuildOptions {
    float animationDuration = 1.0f;
    bool withAnimator = true;
    engine::Vec3 headlineScale{2, 2, 2};
};

class LevelScreensBuild {
public:
    explicit LevelScreensBuild(testing_support::TestWorld& world, int sceneCount, LevelBuildOptions options = {})
        : _world(world), _options(options) {
        engine::Screen::SetSize(1000, 2000);
        for (int i = 0; i < sceneCount; ++i) {
            _builds.push_back(0);
            world.Engine().Scenes().Add("Level " + std::to_string(i), [this, i](engine::Scene& scene) {
                ++_builds[static_cast<std::size_t>(i)];
                Build(scene);
            });
        }
    }
    ~LevelScreensBuild() { engine::Screen::Reset(); }

    void StoreRecord(int level, float sensitivity) {
        _world.Engine().Settings().SetString("save", testing_support::SaveText(level, sensitivity));
        ASSERT_TRUE(_world.Engine().Settings().Save());
    }
    // Loads `scene` and runs its first frame: everything is created and started.
    void Launch(int scene) {
        ASSERT_TRUE(_world.Engine().LoadSceneNow(scene));
        _world.StepFrame();
    }

    const LevelParts& Level() const { return _level; }
    int Builds(int scene) const { return _builds.at(static_cast<std::size_t>(scene)); }
    int TotalBuilds() const {
        int total = 0;
        for (int b : _builds) total += b;
        return total;
    }

private:
    static engine::Button& AddButton(engine::Scene& scene, const std::string& name, engine::Rect rect, engine::Transform& parent) {
        engine::SceneObject& object = testing_support::UiTestScene::AddElementTo(scene, name, rect, parent);
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    static engine::CanvasGroup& AddScreen(engine::Scene& scene, const std::string& name, engine::Transform& parent) {
        engine::SceneObject& object = testing_support::UiTestScene::AddElementTo(scene, name, {{0, 0}, {1000, 2000}}, parent);
        return object.AddComponent<engine::CanvasGroup>();
    }

    engine::CanvasGroup& AddEndScreen(engine::Scene& scene, const std::string& name, engine::Transform& canvas,
                                      engine::RichTextLabel*& headline, Ingame::ButtonsBehaviour& buttons,
                                      const std::string& operation) const {
        engine::CanvasGroup& screen = AddScreen(scene, name, canvas);
        engine::SceneObject& text =
            testing_support::UiTestScene::AddElementTo(scene, "Headline", {{100, 1500}, {800, 200}}, screen.GetTransform());
        text.GetTransform().SetLocalScale(_options.headlineScale);
        headline = &text.AddComponent<engine::RichTextLabel>();
        BindAuthored(AddButton(scene, name + " button", SCREEN_BUTTON, screen.GetTransform()), "onClick", buttons, operation);
        return screen;
    }

    void Build(engine::Scene& scene) {
        LevelParts parts;
        engine::SceneObject& managers = scene.CreateObject("Managers");
        parts.game = &managers.AddComponent<Support::GameController>();
        managers.AddComponent<Support::SLS::SaveLoadSystem>();
        managers.AddComponent<Support::LevelManager>();
        parts.buttons = &scene.CreateObject("Buttons").AddComponent<Ingame::ButtonsBehaviour>();

        engine::Transform& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>().GetTransform();
        // Win screen with its headline and next-level button; lose screen with a restart button.
        parts.winScreen = &AddEndScreen(scene, "Win", canvas, parts.winText, *parts.buttons, "LoadNextLevel");
        parts.loseScreen = &AddEndScreen(scene, "Lose", canvas, parts.loseText, *parts.buttons, "RestartLevel");

        // The transition, authored inactive: the after-level menu switches it on.
        engine::SceneObject& transition = scene.CreateObject("Transition");
        transition.SetActive(false);
        parts.transition = &transition.AddComponent<Ingame::UI::UiLevelTransition>();
        if (_options.withAnimator) {
            parts.animator = &transition.AddComponent<engine::Animator>();
            parts.animator->SetController(_controller.get());
            SetAuthored(*parts.transition, "levelTransitionAnimator", RefTo(*parts.animator));
        }

        parts.afterLevelMenu = &scene.CreateObject("After level").AddComponent<Ingame::UI::UiAfterLevelMenu>();
        SetAuthored(*parts.afterLevelMenu, "animationDuration", _options.animationDuration);
        SetAuthored(*parts.afterLevelMenu, "winScreenParentCanvas", RefTo(*parts.winScreen));
        SetAuthored(*parts.afterLevelMenu, "winText", RefTo(*parts.winText));
        SetAuthored(*parts.afterLevelMenu, "looseScreenParentCanvas", RefTo(*parts.loseScreen));
        SetAuthored(*parts.afterLevelMenu, "loseText", RefTo(*parts.loseText));
        SetAuthored(*parts.afterLevelMenu, "uiLevelTransition", RefTo(*parts.transition));

        // The pause menu, authored inactive, and the button that opens it.
        parts.pauseMenu = &AddScreen(scene, "Pause menu", canvas);
        engine::SceneObject& menu = parts.pauseMenu->GetSceneObject();
        menu.SetActive(false);
        parts.pauseMenu->SetAlpha(0.0f);
        BindAuthored(AddButton(scene, "Pause", PAUSE_BUTTON, canvas), "onClick", *parts.buttons, "OpenPauseMenu", parts.pauseMenu);
        engine::SceneObject& sliderObject = testing_support::UiTestScene::AddElementTo(scene, "Sensitivity", SLIDER, menu.GetTransform());
        sliderObject.AddComponent<engine::Image>();
        parts.sensitivity = &sliderObject.AddComponent<engine::Slider>();
        SetAuthored(*parts.sensitivity, "minValue", SLIDER_MIN);
        SetAuthored(*parts.sensitivity, "maxValue", SLIDER_MAX);
        BindAuthored(*parts.sensitivity, "onValueChanged", *parts.buttons, "ChangeAimSensitivity", parts.sensitivity);
        auto& pauseMenu = menu.AddComponent<Ingame::UI::UiPauseMenu>();
        SetAuthored(pauseMenu, "sensitivitySlider", RefTo(*parts.sensitivity));
        BindAuthored(AddButton(scene, "Close", CLOSE_BUTTON, menu.GetTransform()), "onClick", *parts.buttons, "ClosePauseMenu",
                     parts.pauseMenu);
        BindAuthored(AddButton(scene, "Restart", MENU_RESTART_BUTTON, menu.GetTransform()), "onClick", *parts.buttons, "RestartLevel");
        _level = parts;
    }

    testing_support::TestWorld& _world;
    LevelBuildOptions _options;
    std::unique_ptr<engine::AnimatorController> _controller = TransitionController();
    std::vector<int> _builds;
    LevelParts _level;
};

}  // namespace screens_tests
