/*
 * Checks SpscQueue on one thread, where full and empty can be set up exactly, and then between one
 * pushing and one popping thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/audio/SpscQueue.h"
#include "support/PlatformSkips.h"

namespace {

TEST(SpscQueueTest, KeepsOrderAndRefusesWhenFull) {
    engine::SpscQueue<int, 4> queue;
    EXPECT_FALSE(queue.TryPop().has_value());
    // The capacity is usable in full: four items fit in a queue of 4.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.TryPush(i));
    EXPECT_FALSE(queue.TryPush(99));
    EXPECT_EQ(queue.TryPop(), 0);
    EXPECT_TRUE(queue.TryPush(4));  // the freed slot is used again, past the wrap
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(queue.TryPop(), i);
    EXPECT_FALSE(queue.TryPop().has_value());
}

TEST(SpscQueueTest, EveryItemCrossesBetweenTwoThreadsOnceAndInOrder) {
    RIPOSTE_SKIP_WITHOUT_THREADS();
    constexpr int COUNT = 200000;
    engine::SpscQueue<int, 64> queue;
    std::thread producer([&] {
        for (int i = 0; i < COUNT; ++i) {
            while (!queue.TryPush(i)) std::this_thread::yield();
        }
    });
    int expected = 0;
    bool inOrder = true;
    while (expected < COUNT) {
        if (auto item = queue.TryPop()) {
            // Once false it stays false, so a single misplaced item fails the test after the loop.
            inOrder = inOrder && *item == expected;
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    // The producer has finished by now, so an item delivered twice would still be left over here.
    EXPECT_FALSE(queue.TryPop().has_value());
}

}  // namespace
