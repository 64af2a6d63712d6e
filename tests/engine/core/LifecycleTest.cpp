#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using testing_support::HookRecorder;
using testing_support::TestWorld;

namespace {

std::vector<std::string> Journal() { return HookRecorder::Journal(); }

// Fills a scene with two recorder objects, as a scene file would.
void BuildTwoRecorders(engine::Scene& scene) {
    scene.CreateObject("A").AddComponent<HookRecorder>();
    scene.CreateObject("B").AddComponent<HookRecorder>();
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { HookRecorder::ClearJournal(); }
    TestWorld world;
};

TEST_F(LifecycleTest, LoadedSceneCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    world.Engine().Scenes().Add("two", BuildTwoRecorders);
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    const std::vector<std::string> expected{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable",
                                            "A.OnStart",  "B.OnStart",  "A.OnFrame",  "B.OnFrame"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, InstantiatedDuringPlayCreatesInsideTheCallAndStartsBeforeItsNextFrame) {
    SceneObject& original = world.Engine().Templates().CreateObject("T");
    original.AddComponent<HookRecorder>();
    world.StepFrame();

    SceneObject& copy = world.Engine().Instantiate(original);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate", "T.OnEnable"}));
    world.StepFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate", "T.OnEnable", "T.OnStart", "T.OnFrame"}));
    EXPECT_EQ(copy.GetComponent<HookRecorder>()->frames, 1);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivatedAndStartsOnce) {
    SceneObject& object = world.CreateObject("Late");
    object.SetActive(false);
    auto& recorder = object.AddComponent<HookRecorder>();
    world.StepFrames(2);
    EXPECT_TRUE(Journal().empty());

    object.SetActive(true);
    world.StepFrame();
    object.SetActive(false);
    object.SetActive(true);
    world.StepFrame();
    const std::vector<std::string> expected{"Late.OnCreate", "Late.OnEnable", "Late.OnStart", "Late.OnFrame",
                                            "Late.OnDisable", "Late.OnEnable", "Late.OnFrame"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(recorder.frames, 2);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtreeAndStopsItsFrames) {
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    auto& recorder = child.AddComponent<HookRecorder>();
    world.StepFrame();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    world.StepFrames(3);
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(Journal().back(), "Child.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesAndStartsWhenEnabled) {
    auto& recorder = world.Add<HookRecorder>("Switch");
    recorder.SetEnabled(false);
    world.StepFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Switch.OnCreate", "Switch.OnEnable", "Switch.OnDisable"}));
    recorder.SetEnabled(true);
    world.StepFrame();
    EXPECT_EQ(recorder.frames, 1);
    EXPECT_EQ(Journal()[4], "Switch.OnStart");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& recorder = world.Add<HookRecorder>("Doomed");
    engine::Ref<HookRecorder> ref = &recorder;
    world.StepFrame();
    engine::Destroy(recorder.GetSceneObject());
    EXPECT_FALSE(ref.IsMissing()) << "still reachable until the end of the frame";
    EXPECT_TRUE(ref->IsMarkedForDestruction());
    world.StepFrame();
    EXPECT_TRUE(ref.IsMissing());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Journal().back(), "Doomed.OnDestroy");
    EXPECT_EQ(Journal()[Journal().size() - 2], "Doomed.OnDisable");
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObjectAndSiblings) {
    SceneObject& object = world.CreateObject("Host");
    auto& doomed = object.AddComponent<HookRecorder>();
    auto& kept = object.AddComponent<HookRecorder>();
    engine::Ref<HookRecorder> doomedRef = &doomed;
    engine::Destroy(doomed);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), &kept) << "a marked component is no longer found";
    world.StepFrame();
    EXPECT_TRUE(doomedRef.IsMissing());
    EXPECT_EQ(object.GetComponents<HookRecorder>().size(), 1u);
    EXPECT_EQ(kept.frames, 1);
}

TEST_F(LifecycleTest, DestroyingAParentRemovesItsChildrenAndReferencesGoMissing) {
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    engine::Ref<SceneObject> childRef = &child;
    engine::Ref<engine::Transform> transformRef = &child.GetTransform();
    engine::Destroy(parent);
    world.StepFrame();
    EXPECT_TRUE(childRef.IsMissing());
    EXPECT_TRUE(transformRef.IsMissing());
    EXPECT_TRUE(world.Scene().Objects().empty());
}

TEST_F(LifecycleTest, ObjectDestroyedFromAnOnDestroyStillGetsItsOwnHooks) {
    auto& first = world.Add<HookRecorder>("First");
    auto& second = world.Add<HookRecorder>("Second");
    engine::Ref<HookRecorder> secondRef = &second;
    first.onHook = [secondRef](HookRecorder&, const std::string& hook) {
        if (hook == "OnDestroy" && secondRef) engine::Destroy(secondRef->GetSceneObject());
    };
    world.StepFrame();
    engine::Destroy(first.GetSceneObject());
    world.StepFrame();
    EXPECT_TRUE(secondRef.IsMissing());
    EXPECT_EQ(Journal().back(), "Second.OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameAndOldReferencesGoMissing) {
    world.Engine().Scenes().Add("first", BuildTwoRecorders);
    world.Engine().Scenes().Add("second", [](engine::Scene& s) { s.CreateObject("C").AddComponent<HookRecorder>(); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    engine::Ref<SceneObject> old = world.Scene().Find("A");
    ASSERT_FALSE(old.IsMissing());

    world.Engine().LoadScene(1);
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 0) << "nothing changes before the end of the frame";
    HookRecorder::ClearJournal();
    world.StepFrame();
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 1);
    EXPECT_TRUE(old.IsMissing());
    // This frame's work, then the old scene torn down (disable and destroy), then the new one created.
    const std::vector<std::string> expected{"A.OnFrame",   "B.OnFrame",  "A.OnDisable", "B.OnDisable", "A.OnDestroy",
                                            "B.OnDestroy", "C.OnCreate", "C.OnEnable"};
    EXPECT_EQ(Journal(), expected);
    world.StepFrame();
    EXPECT_EQ(Journal().back(), "C.OnFrame");
}

TEST_F(LifecycleTest, FailedSceneBuildKeepsTheCurrentSceneRunning) {
    world.Engine().Scenes().Add("good", BuildTwoRecorders);
    world.Engine().Scenes().Add("broken", [](engine::Scene& s) {
        s.CreateObject("Half").AddComponent<HookRecorder>();
        throw std::runtime_error("bad content");
    });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    HookRecorder::ClearJournal();
    world.Engine().LoadScene(1);
    world.StepFrame();
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 0);
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "bad content"));
    for (const std::string& entry : Journal()) EXPECT_EQ(entry.find("Half"), std::string::npos) << entry;
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneIndexIsRefusedWithAnError) {
    world.Engine().LoadScene(3);
    world.StepFrame();
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "build index 3"));
}

class Thrower : public engine::Component {
public:
    int frames = 0;

protected:
    void OnFrame() override {
        ++frames;
        throw std::runtime_error("kaboom");
    }
};

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedWithTheComponentAndTheFrameGoesOn) {
    auto& thrower = world.Add<Thrower>("Faulty");
    auto& after = world.Add<HookRecorder>("After");
    world.StepFrames(2);
    EXPECT_EQ(thrower.frames, 2);
    EXPECT_EQ(after.frames, 2);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "'Faulty'"));
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "kaboom"));
}

}  // namespace
