#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Support/GameController.h"
#include "Support/LevelManager.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/TypeRegistry.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

namespace {

using Support::LevelManager;
using Support::SLS::SaveLoadSystem;
using testing_support::ReadRecordOnDisk;
using testing_support::SaveText;

// A build of `sceneCount` level scenes, each with the save store and the level manager, counting
// how often each scene is built (a load builds it anew).
class LevelBuild {
public:
    explicit LevelBuild(int sceneCount) : _builds(static_cast<std::size_t>(sceneCount), 0) {
        for (int i = 0; i < sceneCount; ++i) {
            // The function keeps `this` and runs at each load of the scene, so a LevelBuild must
            // stay where it was constructed.
            _world.Engine().Scenes().Add("Level " + std::to_string(i), [this, i](engine::Scene& scene) {
                ++_builds[static_cast<std::size_t>(i)];
                engine::SceneObject& managers = scene.CreateObject("Managers");
                managers.AddComponent<SaveLoadSystem>();
                managers.AddComponent<LevelManager>();
                // Read when the scene is built, not when it is registered, so additions made after
                // the constructor still count if they come before the launch.
                for (auto& extra : _extras) extra(managers);
            });
        }
    }

    // Call it before Launch, because the record is read when the launched scene is created.
    void StoreLevel(int level) {
        _world.Engine().Settings().SetString("save", SaveText(level, 5.0f));
        ASSERT_TRUE(_world.Engine().Settings().Save());
    }
    // Launches in `scene`: creation reads the record, start may ask for another scene, which is
    // loaded at the end of that first frame.
    void Launch(int scene) {
        ASSERT_TRUE(_world.Engine().LoadSceneNow(scene));
        // The second frame lets a scene loaded at the end of the first run a frame of its own.
        _world.StepFrames(2);
    }
    // Every level scene also gets what `extra` adds to its managers' object.
    void AddToEveryScene(std::function<void(engine::SceneObject&)> extra) { _extras.push_back(std::move(extra)); }

    int ActiveScene() { return _world.Engine().ActiveSceneIndex(); }
    int TotalBuilds() const {
        int total = 0;
        for (int b : _builds) total += b;
        return total;
    }
    // Empty when there is no record, which LevelMapping turns into NO_RECORD for its comparison.
    std::optional<int> LevelOnDisk() {
        auto record = ReadRecordOnDisk(_world.TempDir());
        return record ? std::optional<int>(record->level) : std::nullopt;
    }
    testing_support::TestWorld& World() { return _world; }

private:
    testing_support::TestWorld _world;
    std::vector<int> _builds;
    std::vector<std::function<void(engine::SceneObject&)>> _extras;
};

enum class Action { None, Next, Restart, ManageWin, ManageLoss };

// Must be a number that no level can have; negative ones are refused by LoadLevel.
constexpr int NO_RECORD = -1000;
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

// PrintTo makes gtest show a case by its name instead of its raw bytes.
struct LevelCase {
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    int sceneCount;
    int savedLevel;  // NO_RECORD: nothing stored
    int launchScene;
    Action action;
    int expectedScene;
    int expectedLevelOnDisk;  // NO_RECORD: still nothing stored
    int expectedBuilds;       // scene loads in all, the launch included
};

class LevelMapping : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelMapping, LaunchRestoreAndProgressionPickTheWrappedScene) {
    const LevelCase& c = GetParam();
    LevelBuild build(c.sceneCount);
    if (c.savedLevel != NO_RECORD) build.StoreLevel(c.savedLevel);
    build.Launch(c.launchScene);

    // Fetched only after the launch, which may have replaced the first scene and the manager in
    // it.
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    switch (c.action) {
        case Action::None: break;
        case Action::Next: manager->LoadNextLevel(); break;
        case Action::Restart: manager->RestartLevel(); break;
        case Action::ManageWin: manager->ManageLevelDependingOnWinningCondition(true); break;
        case Action::ManageLoss: manager->ManageLevelDependingOnWinningCondition(false); break;
    }
    // Read before the frame that carries out the load: an advanced number is on disk first.
    const std::optional<int> onDisk = build.LevelOnDisk();
    // Carries out the load that the action asked for and gives the new scene a frame, in which a
    // needless second load would show up in the build count.
    build.World().StepFrames(2);

    EXPECT_EQ(build.ActiveScene(), c.expectedScene);
    EXPECT_EQ(onDisk.value_or(NO_RECORD), c.expectedLevelOnDisk);
    EXPECT_EQ(build.TotalBuilds(), c.expectedBuilds);
    // The store of the scene now active must agree with the disk; without a record its level is 0.
    EXPECT_EQ(SaveLoadSystem::Instance()->SaveData().CurrentLevelNumber().Value(),
              c.expectedLevelOnDisk == NO_RECORD ? 0 : c.expectedLevelOnDisk);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMapping,
                         testing::Values(LevelCase{"SavedSevenOfFiveScenesLoadsSceneTwo", 5, 7, 0, Action::None, 2, 7, 2},
                                         LevelCase{"SavedFiveWrapsToTheActiveSceneZero", 5, 5, 0, Action::None, 0, 5, 1},
                                         LevelCase{"SavedFourIsTheLastScene", 5, 4, 0, Action::None, 4, 4, 2},
                                         LevelCase{"WinningTheLastSceneGoesBackToSceneZero", 5, 4, 0, Action::Next, 0, 5, 3},
                                         LevelCase{"FreshRecordAtLaunchLoadsNothing", 5, NO_RECORD, 0, Action::None, 0, NO_RECORD, 1},
                                         LevelCase{"AdvancingFromLevelZeroSavesOneAndLoadsSceneOne", 5, NO_RECORD, 0, Action::Next, 1, 1,
                                                   2},
                                         LevelCase{"RestartAtLevelSixReloadsSceneOneUnsaved", 5, 6, 0, Action::Restart, 1, 6, 3},
                                         LevelCase{"LaunchInAnotherSceneKeepsIt", 5, 7, 3, Action::None, 3, 7, 1},
                                         LevelCase{"LaunchInTheSavedLevelsSceneKeepsIt", 5, 2, 2, Action::None, 2, 2, 1},
                                         LevelCase{"OneSceneBuildReloadsItForEveryLevel", 1, 3, 0, Action::Next, 0, 4, 2},
                                         LevelCase{"VictoryAdvances", 4, 1, 0, Action::ManageWin, 2, 2, 3},
                                         LevelCase{"DefeatRestarts", 4, 1, 0, Action::ManageLoss, 1, 1, 3},
                                         // 2147483647 mod 5 is 2; the next scene is 3, and the stored number must not turn negative.
                                         LevelCase{"LargestNumberAdvancesWithoutOverflow", 5, INT_MAX_VALUE, 0, Action::Next, 3, 3, 3}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// A win is on disk as soon as the level ends, as the next level's number: a player who quits on the
// win screen starts at the next level. Asking for it then counts the win once; a restart plays the
// won level again under its own number; a loss saves nothing.
TEST(LevelManager, AWinIsSavedWhenTheLevelEnds) {
    struct EndCase {
        const char* name;
        bool victory;
        Action then;           // None: the game is quit and launched again
        int levelOnDiskAtEnd;  // read right after the end
        int expectedScene;
        int expectedLevelOnDisk;
    };
    const EndCase cases[] = {
        {"won, then quit", true, Action::None, 2, 2, 2},
        {"won, then the next level", true, Action::Next, 2, 2, 2},
        {"won, then the next level by the outcome", true, Action::ManageWin, 2, 2, 2},
        {"won, then a restart", true, Action::Restart, 2, 1, 1},
        {"lost, then a restart", false, Action::Restart, 1, 1, 1},
        {"lost, then quit", false, Action::None, 1, 1, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuild build(4);
        build.AddToEveryScene([](engine::SceneObject& managers) { managers.AddComponent<Support::GameController>(); });
        build.StoreLevel(1);
        build.Launch(0);
        ASSERT_EQ(build.ActiveScene(), 1);

        Support::GameController::Instance()->EndLevel(c.victory);
        Support::GameController::Instance()->EndLevel(c.victory);  // a second end changes nothing
        EXPECT_EQ(build.LevelOnDisk().value_or(NO_RECORD), c.levelOnDiskAtEnd);
        LevelManager* manager = LevelManager::Instance();
        switch (c.then) {
            case Action::None: build.Launch(0); break;
            case Action::Next: manager->LoadNextLevel(); break;
            case Action::Restart: manager->RestartLevel(); break;
            case Action::ManageWin: manager->ManageLevelDependingOnWinningCondition(true); break;
            case Action::ManageLoss: manager->ManageLevelDependingOnWinningCondition(false); break;
        }
        build.World().StepFrames(2);
        EXPECT_EQ(build.ActiveScene(), c.expectedScene);
        EXPECT_EQ(build.LevelOnDisk().value_or(NO_RECORD), c.expectedLevelOnDisk);
        EXPECT_EQ(SaveLoadSystem::Instance()->SaveData().CurrentLevelNumber().Value(), c.expectedLevelOnDisk);
    }
}

TEST(LevelManager, NegativeLevelIsRefusedWithTheExactMessage) {
    LevelBuild build(3);
    build.StoreLevel(1);
    build.Launch(0);
    // Level 1 of 3 scenes maps to scene 1, so the launch has already cost two builds, the number
    // expected again at the end.
    ASSERT_EQ(build.ActiveScene(), 1);

    try {
        LevelManager::Instance()->LoadLevel(-1);
        // Reached only if nothing was thrown. A try block is used because the text of the
        // exception is compared too, not just its type.
        FAIL() << "LoadLevel(-1) returned";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no level with such index \"-1\"");
    }
    // A load would happen only in a later frame, so these frames are needed to show that the
    // refused call left none waiting.
    build.World().StepFrames(2);
    EXPECT_EQ(build.ActiveScene(), 1);
    EXPECT_EQ(build.TotalBuilds(), 2);
}

// Asks for a level from its start hook, as content bound to the level manager would.
class LevelRequester : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<LevelRequester>& fields) { fields.Add("levelNumber", &LevelRequester::levelNumber); }
    int levelNumber = -1;

protected:
    void OnStart() override {
        // Only in scene 1: in scene 0 the level manager itself asks for the saved level's scene at
        // the start, and this request would get mixed up with that one.
        if (GetSceneObject().GetScene().BuildIndex() == 1) LevelManager::Instance()->LoadLevel(levelNumber);
    }
};
const testing_support::TestType<LevelRequester> levelRequesterRegistration{"Tests.LevelRequester"};

// The same refusal as above, but thrown inside a start hook. The engine must catch it there and
// log it, so the frame goes on and the builds stay at two: the launch and the restored scene.
TEST(LevelManager, NegativeLevelInsideAHookIsLoggedAndTheSceneStays) {
    LevelBuild build(3);
    build.AddToEveryScene([](engine::SceneObject& managers) { managers.AddComponent<LevelRequester>(); });
    build.StoreLevel(1);
    build.Launch(0);
    build.World().StepFrames(3);

    EXPECT_EQ(build.ActiveScene(), 1);
    EXPECT_EQ(build.TotalBuilds(), 2);
    EXPECT_TRUE(build.World().LogContains(engine::LogType::Exception, "There is no level with such index \"-1\""));
}

// The level manager can't work without a store. The fault must end as a logged exception that
// names the missing type, with the scene still active.
TEST(LevelManager, SceneWithoutSaveStoreIsReportedNotCrashed) {
    testing_support::TestWorld world;
    world.Engine().Scenes().Add("Bare", [](engine::Scene& scene) { scene.CreateObject("M").AddComponent<LevelManager>(); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrames(2);
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 0);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "needs a SaveLoadSystem"));
}

TEST(LevelManager, WorldWithoutScenesLoadsNothing) {
    // No scene list at all (the test world's own scene): nothing to wrap onto, no division by zero.
    testing_support::TestWorld world;
    world.Add<SaveLoadSystem>("Save");
    LevelManager& manager = world.Add<LevelManager>("Levels");
    world.StepFrames(2);
    // With no scenes the remainder would be a division by zero, so the request must end in a
    // logged error; the active index stays at -1, which stands for a scene outside the list.
    manager.RestartLevel();
    world.StepFrames(1);
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), -1);
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "couldn't be loaded"));
}

}  // namespace
