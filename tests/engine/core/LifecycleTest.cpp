/*
 * Pins down when component hooks run and when objects are freed, by comparing the journal that
 * HookRecorder components write with an expected order. A test builds objects in a TestWorld,
 * steps frames and reads the journal back. Creation and enabling happen inside the call that adds
 * an active component, while starting waits for the next frame. Destruction and LoadScene are only
 * requests until the end of a frame, so most tests step once more before checking what is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "support/HookRecorder.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using testing_support::HookRecorder;
using testing_support::TestWorld;

namespace {

// Gives a copy at each call, so a result stays as it was when later hooks add entries.
std::vector<std::string> Journal() { return HookRecorder::Journal(); }

// Fills a scene with two recorder objects, as a scene file would.
void BuildTwoRecorders(engine::Scene& scene) {
    // The component is added to an object of a scene still being built, so its hooks wait until
    // both objects exist.
    scene.CreateObject("A").AddComponent<HookRecorder>();
    scene.CreateObject("B").AddComponent<HookRecorder>();
}

class LifecycleTest : public ::testing::Test {
protected:
    // The journal belongs to the recorder class and not to a world, so entries from an earlier
    // test would otherwise still be in it.
    void SetUp() override { HookRecorder::ClearJournal(); }
    TestWorld world;
};

TEST_F(LifecycleTest, LoadedSceneCreatesEverythingBeforeAnyStartAndStartsBeforeTheFirstFrame) {
    world.Engine().Scenes().Add("two", BuildTwoRecorders);
    // Scene indices follow the order of Add, so 0 is the scene registered just above.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    const std::vector<std::string> expected{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable",
                                            "A.OnStart",  "B.OnStart",  "A.OnFrame",  "B.OnFrame"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, InstantiatedDuringPlayCreatesInsideTheCallAndStartsBeforeItsNextFrame) {
    SceneObject& original = world.Engine().Templates().CreateObject("T");
    original.AddComponent<HookRecorder>();
    // A frame with only the template present: it gets no hooks, so every "T" entry below comes
    // from the copy, which keeps the template's name.
    world.StepFrame();

    SceneObject& copy = world.Engine().Instantiate(original);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate", "T.OnEnable"}));
    world.StepFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate", "T.OnEnable", "T.OnStart", "T.OnFrame"}));
    EXPECT_EQ(copy.GetComponent<HookRecorder>()->frames, 1);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivatedAndStartsOnce) {
    SceneObject& object = world.CreateObject("Late");
    // Must come before AddComponent: on an active object the component would be created and
    // enabled inside that call.
    object.SetActive(false);
    auto& recorder = object.AddComponent<HookRecorder>();
    world.StepFrames(2);
    EXPECT_TRUE(Journal().empty());

    object.SetActive(true);
    world.StepFrame();
    // Switching off and on between two frames gives one disable and one enable, but neither a
    // second OnCreate nor a second OnStart.
    object.SetActive(false);
    object.SetActive(true);
    world.StepFrame();
    const std::vector<std::string> expected{"Late.OnCreate",  "Late.OnEnable", "Late.OnStart", "Late.OnFrame",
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
    // ActiveSelf is the child's own switch and stays on; ActiveInHierarchy also depends on its
    // parents, and it is what decides whether frames arrive.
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
    // Entries 0 to 2 are those compared above and 3 is the second OnEnable, so the delayed OnStart
    // lands at 4.
    EXPECT_EQ(Journal()[4], "Switch.OnStart");
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItIsAddedWaitsUntilEnabled) {
    auto made = std::make_unique<HookRecorder>();
    // Disabling before the component is added avoids the enable and disable pair seen in the
    // previous test. OnCreate still runs, because it depends on the object being active and not on
    // the component being enabled.
    made->SetEnabled(false);
    auto& recorder = static_cast<HookRecorder&>(world.CreateObject("T").AddComponent(std::move(made)));
    world.StepFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate"}));
    recorder.SetEnabled(true);
    world.StepFrame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.OnCreate", "T.OnEnable", "T.OnStart", "T.OnFrame"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& recorder = world.Add<HookRecorder>("Doomed");
    engine::Ref<HookRecorder> ref = &recorder;
    world.StepFrame();
    engine::Destroy(recorder.GetSceneObject());
    EXPECT_FALSE(ref.IsMissing()) << "still reachable until the end of the frame";
    EXPECT_TRUE(ref->IsMarkedForDestruction());
    // Frees the object, so `recorder` dangles from here on and only `ref` may be used.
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
    // Marks the component at once, which hides it from lookups, but its memory stays until the end
    // of the next frame.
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
    // The transform is tracked by a reference of its own, which must go missing along with its
    // object's.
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
    // Captures a Ref by value and tests it before use, so the hook does no harm if the second
    // object has already gone.
    first.onHook = [secondRef](HookRecorder&, const std::string& hook) {
        if (hook == "OnDestroy" && secondRef) engine::Destroy(secondRef->GetSceneObject());
    };
    world.StepFrame();
    engine::Destroy(first.GetSceneObject());
    // The second object is marked while the first is being removed, yet it goes in this same frame
    // rather than waiting for another.
    world.StepFrame();
    EXPECT_TRUE(secondRef.IsMissing());
    EXPECT_EQ(Journal().back(), "Second.OnDestroy");
}

// How often `entry` ("Name.OnCreate") is in the journal.
long Count(const std::string& entry) {
    // Bound once so that begin and end belong to the same vector; calling the helper above twice
    // would give iterators into two different copies.
    const auto& journal = HookRecorder::Journal();
    return std::count(journal.begin(), journal.end(), entry);
}

// Every component the engine frees, as its systems are told about it.
class RemovalWatcher : public engine::EngineSystem {
public:
    // Keeps ids instead of pointers, since the component is about to be freed and the list is read
    // afterwards.
    void OnComponentRemoved(engine::Component& component) override { removed.push_back(component.InstanceId()); }
    bool WasRemoved(int instanceId) const { return std::find(removed.begin(), removed.end(), instanceId) != removed.end(); }
    std::vector<int> removed;
};

// On its destruction, makes a child of its own kind under itself.
class SpawnsUnderItself : public engine::Component {
public:
    // Static, so that the count outlives the components that raise it.
    static inline int spawned = 0;

protected:
    void OnDestroy() override {
        ++spawned;
        // The child is made while its parent is being removed. If it woke up, its own OnDestroy
        // would make another child, and so on without end.
        GetSceneObject().GetScene().CreateObject("Spawn", &GetTransform()).AddComponent<SpawnsUnderItself>();
    }
};

// Hooks of a dying object that add components to it, or make objects in a scene being unloaded:
// whatever they add goes with the rest, through the same removal, and nothing is left pointing
// at freed memory.
TEST_F(LifecycleTest, WhatTheRemovalHooksAddIsRemovedWithTheRest) {
    auto& watcher = world.Engine().AddSystem<RemovalWatcher>();
    // OnDisable runs before OnDestroy, so the two rounds add a component at different stages of
    // the removal.
    for (const char* hook : {"OnDisable", "OnDestroy"}) {
        HookRecorder::ClearJournal();
        auto& doomed = world.Add<HookRecorder>("Doomed");
        int addedId = 0;
        // `addedId` is captured by reference and outlives both steps below. The added recorder has
        // no `onHook` of its own, so it adds nothing further.
        doomed.onHook = [hook, &addedId](HookRecorder& self, const std::string& name) {
            if (name == hook) addedId = self.GetSceneObject().AddComponent<HookRecorder>().InstanceId();
        };
        world.StepFrame();
        engine::Destroy(doomed.GetSceneObject());
        world.StepFrame();
        ASSERT_NE(addedId, 0) << hook;
        EXPECT_TRUE(world.Scene().AllComponents().empty()) << hook << ": the scene still lists a freed component";
        EXPECT_TRUE(world.Scene().Objects().empty()) << hook;
        EXPECT_TRUE(watcher.WasRemoved(addedId)) << hook;
        // Both recorders sit on the same object and log under the same name, so this also covers
        // the added one: if it was created, it must have been destroyed too.
        EXPECT_EQ(Count("Doomed.OnCreate"), Count("Doomed.OnDestroy")) << hook << ": hooks left unbalanced";
        // Further frames would reach the freed component if the engine still held it in some list.
        world.StepFrames(2);
    }

    HookRecorder::ClearJournal();
    auto& parent = world.Add<HookRecorder>("Parent");
    parent.onHook = [](HookRecorder& self, const std::string& name) {
        if (name == "OnDisable") self.GetSceneObject().GetScene().CreateObject("Orphan", &self.GetTransform()).AddComponent<HookRecorder>();
    };
    world.StepFrame();
    engine::Destroy(parent.GetSceneObject());
    world.StepFrame();
    EXPECT_EQ(world.Scene().Find("Orphan"), nullptr) << "a child made under a dying object goes with it";
    EXPECT_TRUE(world.Scene().Objects().empty());
    EXPECT_EQ(Count("Orphan.OnCreate"), Count("Orphan.OnDestroy"));
    world.Add<SpawnsUnderItself>("Spawner");
    world.StepFrame();
    engine::Destroy(*world.Scene().Find("Spawner"));
    world.StepFrame();  // must come back: the spawn never wakes up, so it spawns nothing
    EXPECT_TRUE(world.Scene().Objects().empty());
    // Only the original counts; a second would mean that the spawned child ran its OnDestroy.
    EXPECT_EQ(SpawnsUnderItself::spawned, 1);

    world.Engine().Scenes().Add("empty", [](engine::Scene&) {});
    auto& spawner = world.Add<HookRecorder>("Spawner");
    int lateId = 0;
    spawner.onHook = [&lateId](HookRecorder& self, const std::string& name) {
        // The active scene is still the one being torn down at this point, so the new object lands
        // in it and has to be removed with it.
        if (name == "OnDestroy") lateId = self.GetEngine().ActiveScene().CreateObject("Late").AddComponent<HookRecorder>().InstanceId();
    };
    world.StepFrame();
    HookRecorder::ClearJournal();
    // LoadSceneNow unloads the old scene before it returns, so `lateId` is already set on the next
    // line without stepping a frame.
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    ASSERT_NE(lateId, 0);
    EXPECT_TRUE(watcher.WasRemoved(lateId)) << "made during the unload, freed without telling the systems";
    // Also holds when the late object never woke up, as both counts are then zero.
    EXPECT_EQ(Count("Late.OnCreate"), Count("Late.OnDestroy"));
    world.StepFrames(2);
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameAndOldReferencesGoMissing) {
    world.Engine().Scenes().Add("first", BuildTwoRecorders);
    world.Engine().Scenes().Add("second", [](engine::Scene& s) { s.CreateObject("C").AddComponent<HookRecorder>(); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    world.StepFrame();
    engine::Ref<SceneObject> old = world.Scene().Find("A");
    ASSERT_FALSE(old.IsMissing());

    // Only asks for the change, unlike LoadSceneNow above, which makes it inside the call.
    world.Engine().LoadScene(1);
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 0) << "nothing changes before the end of the frame";
    HookRecorder::ClearJournal();
    world.StepFrame();
    EXPECT_EQ(world.Engine().ActiveSceneIndex(), 1);
    EXPECT_TRUE(old.IsMissing());
    // This frame's work, then the old scene torn down (disable and destroy), then the new one created.
    const std::vector<std::string> expected{"A.OnFrame",   "B.OnFrame",   "A.OnDisable", "B.OnDisable",
                                            "A.OnDestroy", "B.OnDestroy", "C.OnCreate",  "C.OnEnable"};
    EXPECT_EQ(Journal(), expected);
    // The new scene's recorder was created and enabled at the end of the last frame; its start and
    // first frame come in this one.
    world.StepFrame();
    EXPECT_EQ(Journal().back(), "C.OnFrame");
}

TEST_F(LifecycleTest, FailedSceneBuildKeepsTheCurrentSceneRunning) {
    world.Engine().Scenes().Add("good", BuildTwoRecorders);
    // Throws after making an object, so the failure leaves a half-built scene behind. None of that
    // object's hooks may run, which the loop over the journal checks.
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
    // This world has no scenes registered, so index 3 is out of range. The refusal appears in the
    // log and not as an exception to the caller.
    world.Engine().LoadScene(3);
    world.StepFrame();
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "build index 3"));
}

class Thrower : public engine::Component {
public:
    int frames = 0;

protected:
    void OnFrame() override {
        // Counted before the throw, so the total shows that the hook is called again on the next
        // frame: a throw does not switch the component off.
        ++frames;
        throw std::runtime_error("kaboom");
    }
};

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedWithTheComponentAndTheFrameGoesOn) {
    auto& thrower = world.Add<Thrower>("Faulty");
    // Added second so that its frame hook comes after the one that throws; its count of 2 shows
    // that the rest of the pass still ran.
    auto& after = world.Add<HookRecorder>("After");
    world.StepFrames(2);
    EXPECT_EQ(thrower.frames, 2);
    EXPECT_EQ(after.frames, 2);
    // One entry for each throw, two frames giving two: a repeated message is not merged with the
    // first.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "'Faulty'"));
    EXPECT_TRUE(world.LogContains(engine::LogType::Exception, "kaboom"));
}

}  // namespace
