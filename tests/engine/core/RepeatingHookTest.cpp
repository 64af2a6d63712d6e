#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RepeatingHooks.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

using engine::Component;
using engine::RepeatingHooksOf;
using testing_support::TestWorld;

namespace {

// Calls per class of a chain (0 = the first class above Component) and per hook.
enum Hook { FRAME, STEP, GUI };
using Tally = std::array<std::array<int, 3>, 3>;
Tally& Calls() {
    static Tally calls{};
    return calls;
}

// A chain as the game builds them (an actor, an enemy over it, a boss over that): every level
// counts its call, then calls its base. `Tag` makes a registered and an unregistered copy of the
// same chain.
template <class Tag>
class Actor : public Component {
protected:
    void OnFrame() override {
        ++Calls()[0][FRAME];
        Component::OnFrame();
    }
    void OnPhysicsStep() override {
        ++Calls()[0][STEP];
        Component::OnPhysicsStep();
    }
    void OnGui() override {
        ++Calls()[0][GUI];
        Component::OnGui();
    }
};

template <class Tag>
class Enemy : public Actor<Tag> {
protected:
    void OnFrame() override {
        ++Calls()[1][FRAME];
        Actor<Tag>::OnFrame();
    }
    void OnPhysicsStep() override {
        ++Calls()[1][STEP];
        Actor<Tag>::OnPhysicsStep();
    }
    void OnGui() override {
        ++Calls()[1][GUI];
        Actor<Tag>::OnGui();
    }
};

// The third level overrides one hook only, privately.
template <class Tag>
class Boss : public Enemy<Tag> {
private:
    void OnFrame() override {
        ++Calls()[2][FRAME];
        Enemy<Tag>::OnFrame();
    }
};

struct Registered {};
struct Unregistered {};
const testing_support::TestType<Enemy<Registered>> enemyRegistration{"Tests.ChainEnemy"};
const testing_support::TestType<Boss<Registered>> bossRegistration{"Tests.ChainBoss"};

// Which hooks a type overrides is read from its declarations, whatever their access.
class Quiet : public Component {};
class QuietChild : public Quiet {};
class PublicFrame : public Component {
public:
    void OnFrame() override {}
};
class PrivateGui : public Component {
private:
    void OnGui() override {}
};
class BelowPrivateGui final : public PrivateGui {};
static_assert(RepeatingHooksOf<Quiet>::SET == 0 && RepeatingHooksOf<QuietChild>::SET == 0);
static_assert(RepeatingHooksOf<PublicFrame>::FRAME && !RepeatingHooksOf<PublicFrame>::GUI);
static_assert(RepeatingHooksOf<BelowPrivateGui>::GUI && !RepeatingHooksOf<BelowPrivateGui>::FRAME);
static_assert(RepeatingHooksOf<Boss<Unregistered>>::SET == engine::ALL_REPEATING_HOOKS);

struct ChainCase {
    std::string how;
    std::function<void(TestWorld&)> add;
    int levels;  // 2: actor and enemy; 3: with the boss
};

const ChainCase CHAIN_CASES[] = {
    {"unregistered two-class chain, AddComponent<T>", [](TestWorld& w) { w.Add<Enemy<Unregistered>>("Enemy"); }, 2},
    {"unregistered three-class chain, AddComponent<T>", [](TestWorld& w) { w.Add<Boss<Unregistered>>("Boss"); }, 3},
    {"registered two-class chain, AddComponent<T>", [](TestWorld& w) { w.Add<Enemy<Registered>>("Enemy"); }, 2},
    {"registered three-class chain, AddComponent<T>", [](TestWorld& w) { w.Add<Boss<Registered>>("Boss"); }, 3},
    // The content loader's path: a component made elsewhere, known by its registered type.
    {"registered three-class chain, made elsewhere",
     [](TestWorld& w) { w.CreateObject("Boss").AddComponent(std::make_unique<Boss<Registered>>()); }, 3},
    {"unregistered three-class chain, made elsewhere",
     [](TestWorld& w) { w.CreateObject("Boss").AddComponent(std::make_unique<Boss<Unregistered>>()); }, 3},
    {"registered three-class chain, instantiated from a template",
     [](TestWorld& w) {
         engine::SceneObject& original = w.Engine().Templates().CreateObject("Boss Template");
         original.AddComponent<Boss<Registered>>();
         w.Engine().Instantiate(original);
     },
     3},
};

TEST(RepeatingHookTest, AnOverrideThatCallsItsBaseKeepsReceivingItsHooks) {
    constexpr int FRAMES = 10;
    // One physics step per frame.
    const float frameTime = engine::Time::DEFAULT_FIXED_DELTA;
    for (const ChainCase& c : CHAIN_CASES) {
        TestWorld world;
        Calls() = {};
        c.add(world);
        world.StepFrames(FRAMES, frameTime);
        for (int level = 0; level < 3; ++level) {
            for (int hook : {FRAME, STEP, GUI}) {
                // The boss overrides OnFrame only; a level above the chain's top is never called.
                const bool overrides = level < 2 ? level < c.levels : level < c.levels && hook == FRAME;
                EXPECT_EQ(Calls()[level][hook], overrides ? FRAMES : 0) << c.how << ": level " << level << ", hook " << hook;
            }
        }
    }
}

}  // namespace
