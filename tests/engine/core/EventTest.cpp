/*
 * Checks the engine's event: the order of calls, changes made while it is being raised, and the
 * ways a subscription can end. Listeners append coded numbers to a shared list, so a single
 * comparison shows who was called, in what order and with which value. Subscriptions are ended by
 * an equal unsubscribe, by key, through a connection handle, or by the subscriber or the event
 * going away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "support/TestWorld.h"

namespace {

// Only an event's owner raises it; the tests own theirs through this publisher.
template <class... Args>
struct Publisher {
    engine::Event<Publisher, Args...> event;
    void Raise(Args... args) { event.Raise(args...); }
};
using IntPublisher = Publisher<int>;
using IntEvent = engine::Event<IntPublisher, int>;

// The event and the other listener are needed only by the methods that change subscriptions during
// a raise; plain recorders leave them null.
struct Listener {
    std::vector<int>* calls;
    int id;
    IntEvent* event = nullptr;
    Listener* other = nullptr;

    // Packs caller and value into one number: listener 2 called with 7 records 207. Values must
    // stay below 100 to keep the two apart.
    void Record(int value) { calls->push_back(id * 100 + value); }
    void RecordAndUnsubscribeSelf(int value) {
        Record(value);
        event->Unsubscribe(this, &Listener::RecordAndUnsubscribeSelf);
    }
    void RecordAndSubscribeOther(int value) {
        Record(value);
        event->Subscribe(other, &Listener::Record);
    }
    void RecordAndUnsubscribeOther(int value) {
        Record(value);
        event->Unsubscribe(other, &Listener::Record);
    }
};

// One listener may subscribe the same method twice and is then called twice, each time at the
// place where it subscribed.
TEST(EventTest, RaiseCallsSubscribersInOrderAndWithoutSubscribersDoesNothing) {
    IntPublisher publisher;
    IntEvent& event = publisher.event;
    publisher.Raise(1);
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    event.Subscribe(&a, &Listener::Record);
    event.Subscribe(&b, &Listener::Record);
    event.Subscribe(&a, &Listener::Record);
    publisher.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{107, 207, 107}));
}

TEST(EventTest, UnsubscribeRemovesTheLastEqualSubscriptionOnly) {
    IntPublisher publisher;
    IntEvent& event = publisher.event;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    event.Subscribe(&a, &Listener::Record);
    event.Subscribe(&b, &Listener::Record);
    event.Subscribe(&a, &Listener::Record);
    // Removes the later of the two equal subscriptions. Had the first gone instead, the calls
    // would read 201, 101.
    event.Unsubscribe(&a, &Listener::Record);
    event.Unsubscribe(&b, &Listener::RecordAndUnsubscribeSelf);  // another method: not equal, nothing removed
    publisher.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 201}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<int> calls;
    IntPublisher publisher;
    IntEvent& event = publisher.event;
    // The listeners that others point to are declared ahead of them, so their addresses can be
    // passed in.
    Listener late{&calls, 9};
    Listener self{&calls, 1, &event};
    Listener adder{&calls, 2, &event, &late};
    Listener victim{&calls, 4};
    Listener remover{&calls, 3, &event, &victim};
    event.Subscribe(&self, &Listener::RecordAndUnsubscribeSelf);
    event.Subscribe(&adder, &Listener::RecordAndSubscribeOther);
    event.Subscribe(&remover, &Listener::RecordAndUnsubscribeOther);
    event.Subscribe(&victim, &Listener::Record);

    publisher.Raise(1);
    // Every subscriber of the list as it was at the start is called, the removed one included.
    EXPECT_EQ(calls, (std::vector<int>{101, 201, 301, 401}));
    calls.clear();
    publisher.Raise(2);
    // Listener 1 is gone and so is 4. Listener 9, added during the first raise, is now called
    // once; the subscription that 2 adds again in this raise has to wait for the next one.
    EXPECT_EQ(calls, (std::vector<int>{202, 302, 902}));
}

// The address of each counter serves as the key, since a lambda cannot be compared with another to
// find its subscription.
TEST(EventTest, KeyedCallbacksSubscribeAndUnsubscribeByKey) {
    Publisher<> publisher;
    auto& event = publisher.event;
    int first = 0, second = 0;
    event.Subscribe(&first, [&first] { ++first; });
    event.Subscribe(&second, [&second] { ++second; });
    publisher.Raise();
    event.Unsubscribe(&first);
    publisher.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

// The count is static so that it can still be read after the component has been destroyed.
class Subscriber : public engine::Component {
public:
    static inline int totalCalls = 0;
    void Handle(float) { ++totalCalls; }
};

TEST(EventTest, ASubscriberObjectThatIsGoneIsSkippedNotReached) {
    testing_support::TestWorld world;
    // Static state outlasts a test, so it is set back before use.
    Subscriber::totalCalls = 0;
    Publisher<float> publisher;
    auto& event = publisher.event;
    auto& subscriber = world.Add<Subscriber>("S");
    event.Subscribe(&subscriber, &Subscriber::Handle);
    publisher.Raise(1.0f);
    // Nothing unsubscribes here: the second raise must notice by itself that the component is
    // gone, leaving the count at 1.
    engine::Destroy(subscriber.GetSceneObject());
    world.StepFrame();
    publisher.Raise(2.0f);
    EXPECT_EQ(Subscriber::totalCalls, 1);
}

// The first raise reaches all three subscriptions: 101, 201, 101. Clearing the group ends two of
// them, so the second raise gives just 102, and after the block the third raise reaches nobody.
TEST(EventTest, AScopedConnectionEndsItsSubscriptionWhenItGoes) {
    IntPublisher publisher;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    {
        engine::ScopedConnection first = publisher.event.Subscribe(&a, &Listener::Record);
        engine::Connections others;
        others += publisher.event.Subscribe(&b, &Listener::Record);
        others += publisher.event.Subscribe(&a, &Listener::Record);
        publisher.Raise(1);
        others.Clear();
        publisher.Raise(2);
    }
    publisher.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{101, 201, 101, 102}));
    EXPECT_EQ(publisher.event.SubscriberCount(), 0u);
}

// The two subscriptions are equal in listener and method, so a second Disconnect that searched for
// an equal one would remove the wrong entry. The plain connection returned by the second Subscribe
// is dropped without ending anything.
TEST(EventTest, AConnectionEndsOnlyItsOwnSubscriptionAmongEqualOnes) {
    IntPublisher publisher;
    std::vector<int> calls;
    Listener a{&calls, 1};
    engine::Connection first = publisher.event.Subscribe(&a, &Listener::Record);
    publisher.event.Subscribe(&a, &Listener::Record);
    first.Disconnect();
    first.Disconnect();  // a second end is nothing
    publisher.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105}));
    EXPECT_EQ(publisher.event.SubscriberCount(), 1u);
}

TEST(EventTest, AConnectionThatOutlivesItsEventEndsNothing) {
    std::vector<int> calls;
    Listener a{&calls, 1};
    // Declared outside the block so that it outlives the publisher, and with it the event.
    engine::Connection survivor;
    {
        IntPublisher publisher;
        survivor = publisher.event.Subscribe(&a, &Listener::Record);
        EXPECT_TRUE(survivor.IsConnectedToLiveEvent());
    }
    EXPECT_FALSE(survivor.IsConnectedToLiveEvent());
    survivor.Disconnect();  // the event is gone: must not reach it (the sanitizer build checks)
}

}  // namespace
