/*
 * Checks that a SaveDataHolder stores a written value first and then announces it to its
 * subscribers, even when the value did not change, and that a new SaveData starts from its
 * defaults. The order is proved by listeners that read the holder back from inside the
 * notification and keep the result next to the argument they received.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/SLS/SaveData.h"
#include "Support/SLS/SaveDataHolder.h"

namespace {

using Support::SLS::SaveData;
using Support::SLS::SaveDataHolder;

// Records each call with the argument and what the holder reported at that moment.
template <class T>
struct Listener {
    explicit Listener(const SaveDataHolder<T>& holder) : holder(holder) {}
    void OnChanged(T value) { calls.push_back({value, holder.Value()}); }

    struct Call {
        T argument;
        T valueSeen;
    };
    // A reference, so Value() shows the live state at call time. The holder has to outlive the
    // listener's calls.
    const SaveDataHolder<T>& holder;
    std::vector<Call> calls;
};

TEST(SaveData, FreshRecordHoldsTheDefaults) {
    const SaveData data;
    EXPECT_EQ(data.CurrentLevelNumber().Value(), 0);
    EXPECT_EQ(data.AimSensitivity().Value(), 5.0f);
    EXPECT_EQ(SaveData::DEFAULT_CURRENT_LEVEL, 0);
    EXPECT_EQ(SaveData::DEFAULT_AIM_SENSITIVITY, 5.0f);
    EXPECT_EQ(data.CurrentLevelNumber().OnValueChanged.SubscriberCount(), 0u);
    EXPECT_EQ(data.AimSensitivity().OnValueChanged.SubscriberCount(), 0u);
}

TEST(SaveDataHolder, ConstructorsSetTheValue) {
    EXPECT_EQ(SaveDataHolder<int>().Value(), 0);
    EXPECT_EQ(SaveDataHolder<float>().Value(), 0.0f);
    EXPECT_EQ(SaveDataHolder<int>(42).Value(), 42);
}

TEST(SaveDataHolder, EveryWriteIsAnnouncedAfterStoringEvenWithTheSameValue) {
    SaveDataHolder<float> holder(5.0f);
    Listener<float> first(holder), second(holder);
    holder.OnValueChanged.Subscribe(&first, &Listener<float>::OnChanged);
    holder.OnValueChanged.Subscribe(&second, &Listener<float>::OnChanged);

    holder.SetValue(5.0f);  // equal to the held value: still announced
    holder.SetValue(7.5f);
    holder.SetValue(7.5f);

    for (const Listener<float>* listener : {&first, &second}) {
        // Three writes give three calls to both listeners, though the first and the last write
        // leave the value as it was.
        ASSERT_EQ(listener->calls.size(), 3u);
        const float expected[] = {5.0f, 7.5f, 7.5f};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(listener->calls[i].argument, expected[i]);
            EXPECT_EQ(listener->calls[i].valueSeen, expected[i]) << "the value is stored before the raise";
        }
    }
}

TEST(SaveDataHolder, WriteWithoutSubscribersOnlyStores) {
    SaveDataHolder<int> holder;
    holder.SetValue(3);
    EXPECT_EQ(holder.Value(), 3);

    Listener<int> listener(holder);
    holder.OnValueChanged.Subscribe(&listener, &Listener<int>::OnChanged);
    // Names the same object and method as the subscription and leaves the event empty, so writing
    // 4 stores the value and calls nobody.
    holder.OnValueChanged.Unsubscribe(&listener, &Listener<int>::OnChanged);
    holder.SetValue(4);
    EXPECT_EQ(holder.Value(), 4);
    EXPECT_TRUE(listener.calls.empty());
}

}  // namespace
