/*
 * Checks how a MonoSingleton component settles on its instance: the first one created stays, a
 * later one of the same type in the same engine is removed, and separate types and engines have
 * instances of their own. The small components in Demo act as managers, as a bystander that has to
 * survive, and as a listener whose manager may go before it. The tests build a TestWorld, add
 * components or load scenes, then compare Instance() with what they created. Instance() answers
 * for the engine that is current, so where two worlds exist the order of construction and stepping
 * matters.
 */
#include <gtest/gtest.h>

#include "Support/MonoSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

using testing_support::TestWorld;

namespace Demo {

class Manager : public Support::MonoSingleton<Manager> {
public:
    engine::Event<Manager, int> OnPing;
};

class OtherManager : public Support::MonoSingleton<OtherManager> {};

// Adds its own on-creation work after the base step, which runs it even as a duplicate.
class Overriding : public Support::MonoSingleton<Overriding> {
public:
    // Set only after the base call has returned, so it tells whether control came back to the
    // override for a duplicate too.
    bool ownWorkDone = false;

protected:
    void OnCreate() override {
        MonoSingleton<Overriding>::OnCreate();
        ownWorkDone = true;
    }
};

class Companion : public engine::Component {};

// Unsubscribes from the manager on its own destruction, as the game's components do.
class LateListener : public engine::Component {
public:
    void Ping(int) {}

protected:
    // Instance() is dereferenced unchecked, so a manager must exist by the time OnStart runs. One
    // round of the teardown test creates the listener before the manager; subscribing at creation
    // would find no manager there.
    void OnStart() override { Manager::Instance()->OnPing.Subscribe(this, &LateListener::Ping); }
    void OnDestroy() override {
        // The manager may already be gone when a scene is torn down, and Instance() is then null.
        // Without the check, the round that frees the manager first would dereference it.
        if (auto* manager = Manager::Instance()) manager->OnPing.Unsubscribe(this, &LateListener::Ping);
    }
};

}  // namespace Demo

namespace {

const testing_support::TestType<Demo::Manager> managerRegistration{"Demo.Manager"};

TEST(MonoSingletonTest, FirstCreatedIsTheInstanceAndADuplicateComponentIsRemovedAlone) {
    TestWorld world;
    auto& first = world.Add<Demo::Manager>("First");
    auto& secondObject = world.CreateObject("Second");
    auto& companion = secondObject.AddComponent<Demo::Companion>();
    auto& duplicate = secondObject.AddComponent<Demo::Manager>();
    // A Ref can still be asked whether its target is missing after the component is freed, where
    // the plain reference above would dangle.
    engine::Ref<Demo::Manager> duplicateRef = &duplicate;
    EXPECT_EQ(Demo::Manager::Instance(), &first);
    // The duplicate is removed by this frame, while the object that carried it and the companion
    // beside it stay.
    world.StepFrame();
    EXPECT_TRUE(duplicateRef.IsMissing());
    EXPECT_FALSE(secondObject.IsMarkedForDestruction());
    EXPECT_EQ(secondObject.GetComponent<Demo::Companion>(), &companion);
    EXPECT_EQ(Demo::Manager::Instance(), &first);
    EXPECT_EQ(engine::Log::Entries().size(), 0u) << "the duplicate warning stays silent";
}

TEST(MonoSingletonTest, TheManagerOfANewSceneReplacesTheDestroyedOne) {
    TestWorld world;
    world.Engine().Scenes().Add("a", [](engine::Scene& s) { s.CreateObject("M").AddComponent<Demo::Manager>(); });
    world.Engine().Scenes().Add("b", [](engine::Scene& s) { s.CreateObject("M").AddComponent<Demo::Manager>(); });
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    Demo::Manager* old = Demo::Manager::Instance();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(world.Engine().LoadSceneNow(1));
    ASSERT_NE(Demo::Manager::Instance(), nullptr);
    // Asks for the owning scene instead of comparing with the old pointer: the old manager has
    // been freed, and a new one could be allocated at the same address.
    EXPECT_EQ(&Demo::Manager::Instance()->GetSceneObject().GetScene(), &world.Scene());
}

TEST(MonoSingletonTest, AnOverridingDuplicateIsRemovedAndStillDoesItsOwnWork) {
    TestWorld world;
    auto& first = world.Add<Demo::Overriding>("First");
    // The reference stays usable below because no frame is stepped in this test; the duplicate is
    // marked for destruction but not yet freed.
    auto& duplicate = world.Add<Demo::Overriding>("Second");
    EXPECT_TRUE(first.ownWorkDone);
    EXPECT_TRUE(duplicate.ownWorkDone);
    EXPECT_TRUE(duplicate.IsMarkedForDestruction());
    EXPECT_EQ(Demo::Overriding::Instance(), &first);
}

TEST(MonoSingletonTest, ManagerTypesHaveSeparateSlots) {
    TestWorld world;
    auto& manager = world.Add<Demo::Manager>("M");
    auto& other = world.Add<Demo::OtherManager>("O");
    EXPECT_EQ(Demo::Manager::Instance(), &manager);
    EXPECT_EQ(Demo::OtherManager::Instance(), &other);
}

TEST(MonoSingletonTest, UnsubscribingOnDestructionIsHarmlessWhateverTheTeardownOrder) {
    // The listener is created before and after the manager, so one of them is torn down first.
    for (const bool listenerFirst : {true, false}) {
        SCOPED_TRACE(listenerFirst);
        TestWorld world;
        world.Engine().Scenes().Add("level", [listenerFirst](engine::Scene& s) {
            if (listenerFirst) s.CreateObject("L").AddComponent<Demo::LateListener>();
            s.CreateObject("M").AddComponent<Demo::Manager>();
            if (!listenerFirst) s.CreateObject("L").AddComponent<Demo::LateListener>();
        });
        world.Engine().Scenes().Add("empty", [](engine::Scene&) {});
        ASSERT_TRUE(world.Engine().LoadSceneNow(0));
        world.StepFrame();
        // One subscription has to exist in both rounds, or the unsubscribing during the next load
        // would have nothing to remove and the test would prove nothing.
        EXPECT_EQ(Demo::Manager::Instance()->OnPing.SubscriberCount(), 1u);
        ASSERT_TRUE(world.Engine().LoadSceneNow(1));
        EXPECT_EQ(Demo::Manager::Instance(), nullptr) << "the old manager is missing once freed";
        EXPECT_EQ(engine::Log::Count(engine::LogType::Exception), 0u);
        world.StepFrame();
    }
}

// Reads the manager of its engine each frame, as the game's components do.
class ManagerReader : public engine::Component {
public:
    Demo::Manager* seen = nullptr;

protected:
    void OnFrame() override { seen = Demo::Manager::Instance(); }
};

// Two engines in one process: the second is no duplicate of the first's, and each engine's code
// reaches its own, whichever engine is current between frames.
TEST(MonoSingletonTest, EachEngineReachesItsOwnManager) {
    TestWorld first;
    auto& firstManager = first.Add<Demo::Manager>("M");
    auto& firstReader = first.Add<ManagerReader>("R");
    TestWorld second;
    EXPECT_EQ(Demo::Manager::Instance(), nullptr) << "the newest engine has none of its own yet";
    auto& secondManager = second.Add<Demo::Manager>("M");
    auto& secondReader = second.Add<ManagerReader>("R");
    EXPECT_FALSE(secondManager.IsMarkedForDestruction());
    EXPECT_EQ(Demo::Manager::Instance(), &secondManager);

    // The first engine is stepped although the second is the newer one, so its reader finds the
    // right manager only if stepping makes the engine current for its own components.
    first.StepFrame();
    second.StepFrame();
    EXPECT_EQ(firstReader.seen, &firstManager);
    EXPECT_EQ(secondReader.seen, &secondManager);
    {
        // The scope makes the first engine current only for this block; once it ends, the second
        // is current again, as the check after the block shows.
        const engine::EngineContext::Scope entered(first.Engine().Context());
        EXPECT_EQ(Demo::Manager::Instance(), &firstManager);
    }
    EXPECT_EQ(Demo::Manager::Instance(), &secondManager);
}

TEST(MonoSingletonTest, TheDuplicateMessageNamesTheQualifiedType) {
    EXPECT_EQ(engine::TypeRegistry::NameOf<Demo::Manager>(), "Demo.Manager");
    // OtherManager has no TestType registration here, unlike Manager, and its qualified name is
    // expected all the same.
    EXPECT_EQ(engine::TypeRegistry::NameOf<Demo::OtherManager>(), "Demo.OtherManager");
}

}  // namespace
