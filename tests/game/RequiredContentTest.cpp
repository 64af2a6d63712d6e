// The enemy, screen and visual types name the references they can't work without and the managers
// they reach: a scene that lacks one is refused with the file, the component's pointer and the
// reason, and the same scene with it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

using Json = nlohmann::json;

// One component type under test, with all it needs. The tests build a full scene from it, then
// take away one required field or one manager at a time. Each name in required must also be a key
// of fields, otherwise nothing is removed and the scene is read as accepted.
struct Subject {
    const char* type;
    // References are given by name: "Tuning" is the asset and "Ghost" the template that SceneOf
    // adds, and "Subject/..." is a path to one of the SUPPORT children.
    Json fields;                                // the component's authored fields, every required one set
    std::vector<std::string> required;          // the fields it can't work without
    std::vector<std::string> managers;          // the managers it reaches
    // Present in the subject's scenes and not left out by the tests. Each row names ACTORS here or
    // in managers, because SUPPORT's Actor is an AiStats, which itself needs that manager; without
    // it a scene would be refused for the wrong reason.
    std::vector<std::string> alsoInScene = {};  // managers the scene needs for the others' sake
};

// The objects the subjects' references name, under the subject's object.
const Json SUPPORT = Json::parse(R"([
  { "name": "Camera", "components": [ { "type": "Engine.Render.VirtualCamera" } ] },
  { "name": "Volume", "components": [ { "type": "Engine.Render.PostProcessVolume" } ] },
  { "name": "Trail", "components": [ { "type": "Engine.Render.TrailRenderer" } ] },
  { "name": "Image", "components": [ { "type": "Engine.UI.Image" } ] },
  { "name": "Panel", "components": [ { "type": "Engine.UI.CanvasGroup" } ] },
  { "name": "Text", "components": [ { "type": "Engine.UI.RichTextLabel" } ] },
  { "name": "Slider", "components": [ { "type": "Engine.UI.Slider" } ] },
  { "name": "Animator", "components": [ { "type": "Engine.UI.Animator" } ] },
  { "name": "Row", "components": [ { "type": "Ingame.UI.UiPlayerDashesController" } ] },
  { "name": "Actor", "components": [ { "type": "Ingame.AI.AiStats" } ] }
])");

// Each of these names serves as the component's type, as the name of the object SceneOf puts it
// on, and, for a manager left out, as the name expected in the refusal.
const char* const GAME = "Support.GameController";
const char* const LEVELS = "Support.LevelManager";
const char* const SAVES = "Support.SLS.SaveLoadSystem";
const char* const POOL = "Support.PoolManager";
const char* const ACTORS = "Ingame.AI.ActorManager";
const char* const INPUT = "Support.InputSystem";
const char* const HUB = "Ingame.PlayerEventController";
const char* const SLOW_MOTION = "Ingame.SlowMotionController";
const char* const TUTORIALS = "Ingame.UI.TutorialsManager";

// A local static, built on the first call and shared by the three tests, so a new type needs only
// a row here. A manager in a row's fourth place is tested by its absence, one in the fifth is not;
// moving it between them changes what the tests claim.
const std::vector<Subject>& Subjects() {
    static const std::vector<Subject> subjects = {
        {"Ingame.AI.AiBehaviourController", {{"aiData", "Tuning"}}, {"aiData"}, {}, {ACTORS}},
        {"Ingame.AI.AiCombatController", Json::object(), {}, {ACTORS}},
        {"Ingame.AI.AiStats", Json::object(), {}, {ACTORS}},
        {"Ingame.AI.HitBox", {{"attachedStatsController", "Subject/Actor"}}, {"attachedStatsController"}, {}, {ACTORS}},
        {"Ingame.ExitDoor", Json::object(), {}, {GAME}, {ACTORS}},
        {"Ingame.CameraManager", {{"levelOverviewCamera", "Subject/Camera"}}, {"levelOverviewCamera"}, {}, {ACTORS}},
        {"Ingame.ButtonsBehaviour", Json::object(), {}, {GAME, SAVES}, {ACTORS}},
        // Not the player hub: the shared camera rig shakes for a cancelled dash, and a scene without a
        // player (the feedback page) has none to cancel.
        {"Ingame.Graphics.VFX.ScreenShake", {{"virtualCamera", "Subject/Camera"}}, {"virtualCamera"}, {}, {ACTORS}},
        {"Ingame.Graphics.VFX.ChromaticAbberationController",
         {{"volumeReference", "Subject/Volume"}},
         {"volumeReference"},
         {HUB},
         {ACTORS}},
        {"Ingame.Graphics.VFX.TrailController",
         {{"ghostTemplate", "Ghost"}, {"primaryTrail", "Subject/Trail"}},
         {"ghostTemplate", "primaryTrail"},
         {HUB, POOL},
         {ACTORS}},
        {"Ingame.Graphics.VFX.DetectionEffect", {{"detectionImage", "Subject/Image"}}, {"detectionImage"}, {}, {ACTORS}},
        {"Ingame.UI.SwipeToDashTutorial",
         {{"parentCanvasGroup", "Subject/Panel"}, {"fingerImage", "Subject/Image"}},
         {"parentCanvasGroup", "fingerImage"},
         {HUB, GAME, TUTORIALS},
         {ACTORS}},
        {"Ingame.UI.DashToKillTutorial",
         {{"playerImage", "Subject/Image"},
          {"enemyImage", "Subject/Image"},
          {"bloodImage", "Subject/Image"},
          {"parentCanvas", "Subject/Panel"}},
         {"playerImage", "enemyImage", "bloodImage", "parentCanvas"},
         {HUB, GAME, TUTORIALS},
         {ACTORS}},
        {"Ingame.UI.UiAfterLevelMenu",
         {{"winScreenParentCanvas", "Subject/Panel"},
          {"winText", "Subject/Text"},
          {"looseScreenParentCanvas", "Subject/Panel"},
          {"loseText", "Subject/Text"}},
         {"winScreenParentCanvas", "winText", "looseScreenParentCanvas", "loseText"},
         {GAME},
         {ACTORS}},
        {"Ingame.UI.UiCharge", {{"chargeImage", "Subject/Image"}}, {"chargeImage"}, {}, {ACTORS}},
        {"Ingame.UI.UiController", {{"uiDashesController", "Subject/Row"}}, {"uiDashesController"}, {}, {ACTORS}},
        {"Ingame.UI.UiLevelTransition",
         {{"levelTransitionAnimator", "Subject/Animator"}},
         {"levelTransitionAnimator"},
         {GAME, LEVELS},
         {ACTORS, SAVES}},
        {"Ingame.UI.UiPauseMenu", {{"sensitivitySlider", "Subject/Slider"}}, {"sensitivitySlider"}, {SAVES}, {ACTORS}},
        {"Ingame.UI.UiSlowMotionBar", {{"fillImage", "Subject/Image"}}, {"fillImage"}, {HUB, SLOW_MOTION}, {ACTORS, GAME}},
        {"UiFeedbackScreenController",
         {{"displayedText", "Subject/Text"}, {"buttonsParentCanvas", "Subject/Panel"}},
         {"displayedText", "buttonsParentCanvas"},
         {INPUT},
         {ACTORS}},
    };
    return subjects;
}

// The subject first, then each manager on an object of its own, but `leftOut`.
std::string SceneOf(const Subject& subject, const std::string& leftOutField, const std::string& leftOutManager) {
    // A copy, so erasing a field below leaves the shared table whole for the next scene.
    Json component = subject.fields;
    component["type"] = subject.type;
    // An empty name means that nothing is left out; the same holds for leftOutManager, which then
    // matches no manager.
    if (!leftOutField.empty()) component.erase(leftOutField);
    // The subject comes first with its one component, which is why the tests expect the pointer
    // /objects/0/components/0. Json::array is spelt out because nlohmann takes a brace list made
    // only of string-first pairs for an object.
    Json objects = Json::array({{{"name", "Subject"}, {"components", Json::array({component})}, {"children", SUPPORT}}});
    std::vector<std::string> managers = subject.managers;
    managers.insert(managers.end(), subject.alsoInScene.begin(), subject.alsoInScene.end());
    for (const std::string& manager : managers) {
        if (manager != leftOutManager) objects.push_back({{"name", manager}, {"components", Json::array({{{"type", manager}}})}});
    }
    // The asset and the template are in every scene, whether the subject refers to them or not, so
    // a subject's scenes differ only in the piece left out on purpose.
    const Json scene = {{"assets", Json::array({{{"type", "Ingame.AI.AiData"}, {"name", "Tuning"}}})},
                        {"templates", Json::array({{{"name", "Ghost"}}})},
                        {"objects", objects}};
    return scene.dump(2);
}

// "accepted", or the fault the read finds when it finds one alone, without its line and column
// (the place of a generated file's component says little); else the whole message.
std::string Read(const std::string& text) {
    // A new engine and scene for each read, so a manager from an earlier scene can't stand in for
    // the one left out.
    engine::Engine engine;
    engine::Scene scene("level");
    try {
        engine::SceneFileReader::ReadText(text, "level.json", scene, engine);
    } catch (const engine::ContentError& e) {
        const engine::ContentFault& fault = e.Faults().front();
        // With several faults, or one without a line, the whole message is returned, so a
        // comparison that fails shows more than the first fault.
        if (e.Faults().size() != 1 || fault.line == 0) return e.what();
        return fault.file + ": " + fault.pointer + ": " + fault.problem;
    }
    return "accepted";
}

// The baseline for the two tests below: with the complete scene accepted, a refusal there can be
// put down to the one piece removed.
TEST(RequiredContentTest, ASceneWithEveryReferenceAndManagerReads) {
    for (const Subject& subject : Subjects()) EXPECT_EQ(Read(SceneOf(subject, "", "")), "accepted") << subject.type;
}

// One scene for each required field: DashToKillTutorial gives four, each without one image or the
// panel, and AiStats none, as its list is empty.
TEST(RequiredContentTest, AReferenceLeftUnsetIsRefusedAtTheComponent) {
    for (const Subject& subject : Subjects()) {
        for (const std::string& field : subject.required) {
            EXPECT_EQ(Read(SceneOf(subject, field, "")), "level.json: /objects/0/components/0: " + std::string(subject.type) +
                                                             " on \"Subject\" needs its field \"" + field + "\" set");
        }
    }
}

// For UiSlowMotionBar this reads two scenes, one without HUB and one without SLOW_MOTION. ACTORS
// and GAME stay in both, since that row lists them only in alsoInScene.
TEST(RequiredContentTest, AManagerTheSceneLacksIsRefusedAtTheComponentThatReachesIt) {
    for (const Subject& subject : Subjects()) {
        for (const std::string& manager : subject.managers) {
            EXPECT_EQ(Read(SceneOf(subject, "", manager)), "level.json: /objects/0/components/0: " + std::string(subject.type) +
                                                               " on \"Subject\" needs a " + manager + " in the scene");
        }
    }
}

}  // namespace
