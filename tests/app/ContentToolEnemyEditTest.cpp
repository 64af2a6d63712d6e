// riposte-content add-patrol-point / add-detection-area: the enemy's own operation runs on the
// scene a file makes, and the file changes by the lines of the change alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Ingame/AI/AiDetectionArea.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiSight.h"
#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "content-tool/ContentTool.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/TextFile.h"
#include "support/FaultyFileSystem.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

// An enemy the file writes out, walking a route held apart from it, and three placed as instances
// of a shared template: one as the template has it, two walking the same route, of which one
// names the route's parent and one leaves the template's (the enemy itself).
const std::string SCENE = R"({
  "assets": [
    { "type": "Ingame.AI.AiData", "name": "Guard Tuning", "isLooped": true }
  ],
  "objects": [
    { "name": "Managers", "components": [ { "type": "Ingame.AI.ActorManager" } ] },
    {
      "name": "Enemies",
      "position": [10, 0, 0],
      "children": [
        {
          "name": "Guard",
          "position": [2, 1, 0],
          "components": [
            { "type": "Ingame.AI.AiBehaviourController", "aiData": "Guard Tuning" },
            {
              "type": "Ingame.AI.AiPatrolController",
              "patrollingPointsParent": "Route",
              "patrolPoints": [
                "Route/A"
              ]
            },
            { "type": "Ingame.AI.AiSight" }
          ]
        },
        { "instance": "Sentry", "name": "Sentry", "position": [-4, 0, 0] },
        { "instance": "Sentry", "name": "Watch", "overrides": [
            { "type": "Ingame.AI.AiPatrolController", "patrollingPointsParent": "Route", "patrolPoints": ["Route/A"] } ] },
        { "instance": "Sentry", "name": "Rover", "overrides": [ { "type": "Ingame.AI.AiPatrolController", "patrolPoints": ["Route/A"] } ] }
      ]
    },
    { "name": "Route", "children": [ { "name": "A", "position": [3, 0, 0] } ] }
  ]
}
)";

const std::string TEMPLATES = R"({ "templates": [ { "name": "Sentry", "components": [
  { "type": "Ingame.AI.AiPatrolController" }, { "type": "Ingame.AI.AiSight" } ] } ] }
)";

// SCENE with each text of `changes` replaced by its pair, once.
std::string SceneWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string scene = SCENE;
    for (const auto& [from, to] : changes) {
        const std::size_t at = scene.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the scene: " << from;
            continue;
        }
        scene.replace(at, from.size(), to);
    }
    return scene;
}

class ContentToolEnemyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("build.json", R"({ "scenes": ["scenes/level.json"] })");
        Write("templates/enemies.json", TEMPLATES);
        Write("scenes/level.json", SCENE);
    }
    std::filesystem::path Content() { return _world.TempDir() / "content"; }
    std::filesystem::path Scene() { return Content() / "scenes" / "level.json"; }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((Content() / relative).parent_path());
        std::ofstream(Content() / relative, std::ios::binary) << text;
    }
    std::string SceneText() {
        std::string text, error;
        EXPECT_TRUE(engine::TextFile::Read(Scene(), text, error)) << error;
        return text;
    }
    // Without --content: the folder above the scene file that holds build.json.
    ProgramResult Tool(const std::vector<std::string>& arguments) {
        return ProgramRun::Run(RIPOSTE_CONTENT_TOOL, arguments, _world.TempDir());
    }
    // The scene file read as the game reads it.
    void Load(engine::Engine& engine, engine::Scene& scene) {
        engine::ContentBuild build = engine::ContentBuild::Read(Content());
        build.ReadShared(engine);
        engine::ContentBuild::ReadScene(build.Scenes().at(0), scene, engine);
    }

    // The enemy's route, read back, has `count` points, the last at `point` where the enemy stands.
    void ExpectLastPoint(const std::string& enemyPath, std::size_t count, const std::string& point) {
        engine::Engine engine;
        engine::Scene scene("level");
        Load(engine, scene);
        const engine::SceneObject* enemy = scene.Find(enemyPath);
        ASSERT_NE(enemy, nullptr);
        const auto& points = enemy->GetComponent<Ingame::AI::AiPatrolController>()->PatrolPoints();
        ASSERT_EQ(points.size(), count);
        ASSERT_TRUE(points.back());
        EXPECT_EQ(points.back()->Path(), point);
        EXPECT_EQ(points.back()->Position(), enemy->GetTransform().Position());
    }

private:
    testing_support::TestWorld _world;
};

TEST_F(ContentToolEnemyEditTest, APatrolPointIsWrittenUnderTheRouteAtTheEnemyAndTheRestOfTheFileStays) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    const ProgramResult result = Tool({"add-patrol-point", Scene().string(), "Enemies/Guard"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Route/PatrolPoint\n");

    // The before and after differ by the lines of the change: the list gains its entry (the line
    // before it its comma) and the route its object.
    EXPECT_EQ(SceneText(),
              SceneWith({{"                \"Route/A\"\n", "                \"Route/A\",\n                \"Route/PatrolPoint\"\n"},
                         {R"({ "name": "A", "position": [3, 0, 0] } ] })",
                          R"({ "name": "A", "position": [3, 0, 0] }, { "name": "PatrolPoint", "position": [12, 1, 0] } ] })"}}));
    // It reads back as the operation made it: the last point of the route, where the enemy stands.
    ExpectLastPoint("Enemies/Guard", 2, "Route/PatrolPoint");
}

TEST_F(ContentToolEnemyEditTest, DetectionAreasGoUnderTheEnemyAndASecondOneIsNamedApart) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    for (const char* made : {"Enemies/Guard/DetectionArea\n", "Enemies/Guard/DetectionArea 2\n"}) {
        const ProgramResult result = Tool({"add-detection-area", Scene().string(), "Enemies/Guard"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, made);
    }
    engine::Engine engine;
    engine::Scene scene("level");
    Load(engine, scene);
    const auto& areas = scene.Find("Enemies/Guard")->GetComponent<Ingame::AI::AiSight>()->DetectionAreas();
    ASSERT_EQ(areas.size(), 2u);
    ASSERT_TRUE(areas[0] && areas[1]);
    EXPECT_NE(areas[0].Get(), areas[1].Get()) << "each entry names its own area";
    for (const auto& area : areas) {
        const engine::SceneObject& object = area->GetSceneObject();
        EXPECT_NE(object.GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(object.ParentObject(), scene.Find("Enemies/Guard"));
        EXPECT_EQ(object.GetTransform().Position(), scene.Find("Enemies/Guard")->GetTransform().Position());
    }
}

// With no parent set, the point goes under the enemy itself, as the operation has it; the author
// is told that such a point moves with the enemy.
TEST_F(ContentToolEnemyEditTest, APointUnderTheEnemyItselfIsWrittenWithAWarning) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    std::string scene = SCENE;
    const std::string parent = "\"patrollingPointsParent\": \"Route\",\n              ";
    scene.erase(scene.find(parent), parent.size());
    Write("scenes/level.json", scene);
    const ProgramResult result = Tool({"add-patrol-point", Scene().string(), "Enemies/Guard"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Enemies/Guard/PatrolPoint\n");
    EXPECT_NE(result.err.find("warning: the point lies under the enemy and moves with it"), std::string::npos) << result.err;

    // A detection area belongs under its enemy: no warning there.
    const ProgramResult area = Tool({"add-detection-area", Scene().string(), "Enemies/Guard"});
    ASSERT_EQ(area.status, 0) << area.err;
    EXPECT_EQ(area.err.find("warning"), std::string::npos) << area.err;
}

// An instance whose override sets the parent outside its copy: the point goes there, and the
// whole route into that override.
TEST_F(ContentToolEnemyEditTest, AnInstanceGetsItsPointUnderTheParentItsOverrideNamesAndTheRouteInThatOverride) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    const ProgramResult result = Tool({"add-patrol-point", Scene().string(), "Enemies/Watch"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Route/PatrolPoint\n");
    EXPECT_EQ(SceneText(),
              SceneWith({{R"("patrollingPointsParent": "Route", "patrolPoints": ["Route/A"] } ] })",
                          R"("patrollingPointsParent": "Route", "patrolPoints": ["Route/A", "Route/PatrolPoint"] } ] })"},
                         {R"({ "name": "A", "position": [3, 0, 0] } ] })",
                          R"({ "name": "A", "position": [3, 0, 0] }, { "name": "PatrolPoint", "position": [10, 0, 0] } ] })"}}));
    ExpectLastPoint("Enemies/Watch", 2, "Route/PatrolPoint");
}

// An instance whose template keeps its points under the enemy (inside the copy, where the file
// places nothing) has its route's parent set in the file first: the object its points lie under,
// else a root object of its own; later points go there too.
TEST_F(ContentToolEnemyEditTest, AnInstanceWithoutAParentInTheFileGetsItsRoutesOwn) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    const ProgramResult rover = Tool({"add-patrol-point", Scene().string(), "Enemies/Rover"});
    ASSERT_EQ(rover.status, 0) << rover.err;
    EXPECT_EQ(rover.out, "Route/PatrolPoint\n");
    EXPECT_NE(rover.err.find("its patrollingPointsParent is now \"Route\", where its route lies"), std::string::npos) << rover.err;
    const std::string roverDone = SceneText();
    EXPECT_EQ(
        roverDone,
        SceneWith(
            {{R"("Rover", "overrides": [ { "type": "Ingame.AI.AiPatrolController", "patrolPoints": ["Route/A"] } ] })",
              R"("Rover", "overrides": [ { "type": "Ingame.AI.AiPatrolController", "patrolPoints": ["Route/A", "Route/PatrolPoint"], )"
              R"("patrollingPointsParent": "Route" } ] })"},
             {R"({ "name": "A", "position": [3, 0, 0] } ] })",
              R"({ "name": "A", "position": [3, 0, 0] }, { "name": "PatrolPoint", "position": [10, 0, 0] } ] })"}}));
    ExpectLastPoint("Enemies/Rover", 2, "Route/PatrolPoint");

    // No route yet: a root object of its own, named apart from a root that has its name.
    const std::string lastRoot = "\n  ]\n}";  // where the root list ends
    std::string before = roverDone;
    before.insert(before.rfind(lastRoot), ",\n    { \"name\": \"Sentry Route\" }");
    Write("scenes/level.json", before);
    const ProgramResult sentry = Tool({"add-patrol-point", Scene().string(), "Enemies/Sentry"});
    ASSERT_EQ(sentry.status, 0) << sentry.err;
    EXPECT_EQ(sentry.out, "Sentry Route 2/PatrolPoint\n");
    std::string expected = before;
    const std::string placed = R"("position": [-4, 0, 0] })";
    expected.replace(expected.find(placed), placed.size(),
                     R"("position": [-4, 0, 0], "overrides": [{ "type": "Ingame.AI.AiPatrolController", )"
                     R"("patrollingPointsParent": "Sentry Route 2", "patrolPoints": ["Sentry Route 2/PatrolPoint"] }] })");
    expected.insert(expected.rfind(lastRoot),
                    ",\n    { \"name\": \"Sentry Route 2\", \"children\": [{ \"name\": \"PatrolPoint\", \"position\": [6, 0, 0] }] }");
    EXPECT_EQ(SceneText(), expected);
    ExpectLastPoint("Enemies/Sentry", 1, "Sentry Route 2/PatrolPoint");

    // The parent is now the file's: the next point joins it, and no other object is made.
    const ProgramResult again = Tool({"add-patrol-point", Scene().string(), "Enemies/Sentry"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Sentry Route 2/PatrolPoint 2\n");
    EXPECT_EQ(again.err.find("is now"), std::string::npos) << again.err;
    ExpectLastPoint("Enemies/Sentry", 2, "Sentry Route 2/PatrolPoint 2");
}

struct Refusal {
    const char* what;
    std::vector<std::string> arguments;  // after the command; "SCENE" stands for the scene file
    int status;
    std::string error;  // after "riposte-content: <scene file>: "
};

TEST_F(ContentToolEnemyEditTest, WhatItCantChangeIsRefusedWithTheFileThePointerAndTheReasonAndTheFileStays) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    const std::vector<Refusal> refusals = {
        {"an object that is not there",
         {"add-patrol-point", "SCENE", "Enemies/Nobody"},
         3,
         "/objects/1/children: no object at \"Enemies/Nobody\""},
        {"a parent that is not there", {"add-patrol-point", "SCENE", "Nowhere/Guard"}, 3, "/objects: no object at \"Nowhere/Guard\""},
        {"an object without the component",
         {"add-detection-area", "SCENE", "Route"},
         3,
         "/objects/2/components: \"Route\" has no Ingame.AI.AiSight"},
        {"an instance whose areas would go inside its copy",
         {"add-detection-area", "SCENE", "Enemies/Sentry"},
         3,
         "/objects/1/children/1: new detectionAreas of \"Enemies/Sentry\" go under its detectionAreasParent, \"Enemies/Sentry\", inside an "
         "instance of the template \"Sentry\", where a scene file places no objects: set detectionAreasParent to an object of this file in "
         "an override of the instance, or add the detection area in the template's own file"},
        {"the same with an override of its patrol",
         {"add-detection-area", "SCENE", "Enemies/Watch"},
         3,
         "/objects/1/children/2: new detectionAreas of \"Enemies/Watch\" go under its detectionAreasParent, \"Enemies/Watch\""},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> arguments = refusal.arguments;
        for (std::string& a : arguments) {
            if (a == "SCENE") a = Scene().string();
        }
        const ProgramResult result = Tool(arguments);
        EXPECT_EQ(result.status, refusal.status) << refusal.what << ": " << result.err;
        EXPECT_EQ(result.err.rfind("riposte-content: " + Scene().string() + ": " + refusal.error, 0), 0u)
            << refusal.what << ": " << result.err;
        EXPECT_EQ(result.out, "") << refusal.what;
        EXPECT_EQ(SceneText(), SCENE) << refusal.what;
    }

    const std::filesystem::path missing = Content() / "scenes" / "missing.json";
    const ProgramResult gone = Tool({"add-patrol-point", missing.string(), "Enemies/Guard"});
    EXPECT_EQ(gone.status, 3);
    EXPECT_EQ(gone.err.rfind("riposte-content: " + missing.string() + ": /: the file can't be read", 0), 0u) << gone.err;

    // A faulty scene is not edited: its fault is reported as validate would.
    std::string faulty = SCENE;
    faulty.replace(faulty.find("\"isLooped\": true"), 16, "\"isLooped\": 3");
    Write("scenes/level.json", faulty);
    const ProgramResult bad = Tool({"add-patrol-point", Scene().string(), "Enemies/Guard"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(Scene().string() + ":3:59: /assets/0/isLooped: "), std::string::npos) << bad.err;
    EXPECT_EQ(SceneText(), faulty);
}

TEST_F(ContentToolEnemyEditTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    for (const auto call : {testing_support::FaultyFileSystem::Call::Write, testing_support::FaultyFileSystem::Call::Rename}) {
        testing_support::FaultyFileSystem files;
        files.Fail(call, std::errc::no_space_on_device);
        std::ostringstream out, err;
        const int status = ContentTool("riposte-content", out, err, files)
                               .Run({"add-patrol-point", Scene().string(), "Enemies/Guard", "--content", Content().string()});
        EXPECT_EQ(status, ContentTool::WRITE_FAILED) << err.str();
        EXPECT_NE(err.str().find("can't write \"" + Scene().string() + "\""), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(SceneText(), SCENE);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(Scene().parent_path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"level.json"});
    }
}

TEST_F(ContentToolEnemyEditTest, ACommandWithoutItsSceneAndObjectIsAUsageError) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();  // runs the built tool
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"add-patrol-point"}, {"add-patrol-point", Scene().string()}, {"add-detection-area", Scene().string(), "A", "B"}}) {
        const ProgramResult result = Tool(arguments);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(SceneText(), SCENE);
    }
}

}  // namespace
