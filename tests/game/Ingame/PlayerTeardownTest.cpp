// A level lost by death and then unloaded: the player's object, with the event hub, goes first,
// and many components later unsubscribe from the hub on their own destruction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlayerRig.h"
#include "support/TestType.h"

using Ingame::PlayerEventController;
using ingame_tests::PlayerRig;

namespace {

// Subscribes to all six player events at start and unsubscribes through the hub's accessor on
// destruction, as the effects and the user interface do.
class HubListener : public engine::Component {
public:
    static inline int destroyed = 0;
    static inline int foundHubOnDestroy = 0;

protected:
    void OnStart() override {
        PlayerEventController* hub = PlayerEventController::Instance();
        ASSERT_NE(hub, nullptr);
        hub->OnDashPerformed.Subscribe(this, &HubListener::Heard);
        hub->OnAim.Subscribe(this, &HubListener::Heard);
        hub->OnDashStop.Subscribe(this, &HubListener::HeardNothing);
        hub->OnDashCancelled.Subscribe(this, &HubListener::HeardNothing);
        hub->OnSlowMotionEnter.Subscribe(this, &HubListener::HeardNothing);
        hub->OnSlowMotionExit.Subscribe(this, &HubListener::HeardNothing);
    }
    void OnDestroy() override {
        ++destroyed;
        PlayerEventController* hub = PlayerEventController::Instance();
        if (hub == nullptr) return;
        ++foundHubOnDestroy;
        hub->OnDashPerformed.Unsubscribe(this, &HubListener::Heard);
        hub->OnAim.Unsubscribe(this, &HubListener::Heard);
        hub->OnDashStop.Unsubscribe(this, &HubListener::HeardNothing);
        hub->OnDashCancelled.Unsubscribe(this, &HubListener::HeardNothing);
        hub->OnSlowMotionEnter.Unsubscribe(this, &HubListener::HeardNothing);
        hub->OnSlowMotionExit.Unsubscribe(this, &HubListener::HeardNothing);
    }

private:
    void Heard(engine::Vec3) {}
    void HeardNothing() {}
};

const testing_support::TestType<HubListener> registration{"Tests.HubListener"};

constexpr int LISTENERS = 10;

TEST(PlayerTeardownTest, ALevelLostByDeathUnloadsWithoutReachingTheDestroyedHub) {
    for (const bool unloadInTheSameFrame : {false, true}) {
        SCOPED_TRACE(unloadInTheSameFrame ? "unloaded in the frame of the death" : "unloaded a frame later");
        HubListener::destroyed = 0;
        HubListener::foundHubOnDestroy = 0;
        testing_support::TestWorld world;
        PlayerRig rig(world);
        for (int i = 0; i < LISTENERS; ++i) world.Add<HubListener>("Listener " + std::to_string(i));
        world.StepFrame();
        ASSERT_EQ(rig.hub->OnAim.SubscriberCount(), static_cast<std::size_t>(LISTENERS));

        rig.stats->TakeDamage(1.0f);
        ASSERT_TRUE(rig.game->IsLevelEnded());
        if (!unloadInTheSameFrame) {
            world.StepFrame();
            ASSERT_EQ(PlayerEventController::Instance(), nullptr) << "the hub went with the player";
        }
        world.Engine().ReplaceScene(std::make_unique<engine::Scene>("Next Level"));
        EXPECT_EQ(HubListener::destroyed, LISTENERS);
        // In the same frame the dying hub is still there to unsubscribe from; later it is missing.
        EXPECT_EQ(HubListener::foundHubOnDestroy, unloadInTheSameFrame ? LISTENERS : 0);
        world.StepFrame();
    }
}

}  // namespace
