// What the engine announces to observers such as the event log: scene loads, and objects that
// Destroy named as they are removed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "support/TestWorld.h"

namespace {

// Writes both kinds of announcement into one list, so a test can check their order as well as
// their content.
class Listener {
public:
    std::vector<std::string> heard;
    void SceneLoaded(int index) { heard.push_back("loaded " + std::to_string(index)); }
    void ObjectDestroyed(const engine::SceneObject& object) { heard.push_back("destroyed " + object.Name()); }
};

// Notes its creation, so a listener can tell whether the load ran it first.
class CreationMark : public engine::Component {
public:
    // Static, because the component is made inside a scene's build function, where the test's
    // local listener is not at hand. While it is null, creations go unrecorded.
    static inline Listener* listener = nullptr;

protected:
    void OnCreate() override {
        if (listener) listener->heard.push_back("created " + GetSceneObject().Name());
    }
};

// Destroys another object from its own destruction hook.
class TakesAlong : public engine::Component {
public:
    engine::Ref<engine::SceneObject> other;

protected:
    void OnDestroy() override {
        if (auto* o = other.Get()) engine::Destroy(*o);
    }
};

// Scene 0 is loaded twice, at once and then through a request followed by a frame step, and each
// load gives "created A" before "loaded 0". Scene 1 throws while it is being built, so its load
// returns false and adds nothing to the list.
TEST(EngineAnnouncementsTest, ASceneLoadIsToldOnceItsObjectsAreCreated) {
    testing_support::TestWorld world;
    Listener listener;
    CreationMark::listener = &listener;
    // Declared after the listener, so the subscription ends before the listener is destroyed.
    const engine::ScopedConnection loads = world.Engine().OnSceneLoaded.Subscribe(&listener, &Listener::SceneLoaded);
    world.Engine().Scenes().Add("first", [](engine::Scene& s) { s.CreateObject("A").AddComponent<CreationMark>(); });
    world.Engine().Scenes().Add("broken", [](engine::Scene&) { throw std::runtime_error("no"); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    EXPECT_FALSE(world.Engine().LoadSceneNow(1));
    world.Engine().LoadScene(0);
    world.StepFrame();
    // Cleared before the local listener goes out of scope, or the static pointer would dangle into
    // later tests.
    CreationMark::listener = nullptr;
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"created A", "loaded 0", "created A", "loaded 0"}));
}

// Child goes with its parent but is not announced, since Destroy was called for Parent alone.
// Follower is announced because a hook names it, although that happens while Leader is being
// removed.
TEST(EngineAnnouncementsTest, OnlyTheObjectsDestroyNamedAreToldAndNotWhatAnUnloadTakes) {
    testing_support::TestWorld world;
    Listener listener;
    const engine::ScopedConnection destroyed = world.Engine().OnObjectDestroyed.Subscribe(&listener, &Listener::ObjectDestroyed);
    engine::SceneObject& parent = world.CreateObject("Parent");
    world.CreateObject("Child", &parent.GetTransform());
    engine::SceneObject& keeper = world.CreateObject("Keeper");
    auto& component = keeper.AddComponent<CreationMark>();
    auto& along = world.Add<TakesAlong>("Leader");
    along.other = &world.CreateObject("Follower");
    world.StepFrame();

    engine::Destroy(parent);
    engine::Destroy(component);  // a component alone is no object going
    // Runs the hook that destroys Follower. The single frame step below must remove and announce
    // both, Leader first.
    engine::Destroy(along.GetSceneObject());
    world.StepFrame();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"destroyed Parent", "destroyed Leader", "destroyed Follower"}));
    EXPECT_NE(world.Scene().Find("Keeper"), nullptr);

    // Emptied so that the last check sees only what the scene change adds.
    listener.heard.clear();
    world.Engine().Scenes().Add("next", [](engine::Scene& s) { s.CreateObject("B"); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    EXPECT_TRUE(listener.heard.empty()) << "the unloaded scene's objects go unannounced";
}

}  // namespace
