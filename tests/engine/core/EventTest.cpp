#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "support/TestWorld.h"

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    engine::Event<int>* event = nullptr;
    Listener* other = nullptr;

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

TEST(EventTest, RaiseCallsSubscribersInOrderAndWithoutSubscribersDoesNothing) {
    engine::Event<int> event;
    event.Raise(1);
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    event.Subscribe(&a, &Listener::Record);
    event.Subscribe(&b, &Listener::Record);
    event.Subscribe(&a, &Listener::Record);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{107, 207, 107}));
}

TEST(EventTest, UnsubscribeRemovesTheLastEqualSubscriptionOnly) {
    engine::Event<int> event;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    event.Subscribe(&a, &Listener::Record);
    event.Subscribe(&b, &Listener::Record);
    event.Subscribe(&a, &Listener::Record);
    event.Unsubscribe(&a, &Listener::Record);
    event.Unsubscribe(&b, &Listener::RecordAndUnsubscribeSelf);  // another method: not equal, nothing removed
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 201}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<int> calls;
    engine::Event<int> event;
    Listener late{&calls, 9};
    Listener self{&calls, 1, &event};
    Listener adder{&calls, 2, &event, &late};
    Listener victim{&calls, 4};
    Listener remover{&calls, 3, &event, &victim};
    event.Subscribe(&self, &Listener::RecordAndUnsubscribeSelf);
    event.Subscribe(&adder, &Listener::RecordAndSubscribeOther);
    event.Subscribe(&remover, &Listener::RecordAndUnsubscribeOther);
    event.Subscribe(&victim, &Listener::Record);

    event.Raise(1);
    // Every subscriber of the list as it was at the start is called, the removed one included.
    EXPECT_EQ(calls, (std::vector<int>{101, 201, 301, 401}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{202, 302, 902}));
}

TEST(EventTest, KeyedCallbacksSubscribeAndUnsubscribeByKey) {
    engine::Event<> event;
    int first = 0, second = 0;
    event.Subscribe(&first, [&first] { ++first; });
    event.Subscribe(&second, [&second] { ++second; });
    event.Raise();
    event.Unsubscribe(&first);
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

class Subscriber : public engine::Component {
public:
    static inline int totalCalls = 0;
    void Handle(float) { ++totalCalls; }
};

TEST(EventTest, ASubscriberObjectThatIsGoneIsSkippedNotReached) {
    testing_support::TestWorld world;
    Subscriber::totalCalls = 0;
    engine::Event<float> event;
    auto& subscriber = world.Add<Subscriber>("S");
    event.Subscribe(&subscriber, &Subscriber::Handle);
    event.Raise(1.0f);
    engine::Destroy(subscriber.GetSceneObject());
    world.StepFrame();
    event.Raise(2.0f);
    EXPECT_EQ(Subscriber::totalCalls, 1);
}

}  // namespace
