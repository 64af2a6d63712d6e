/*
 * Adds assets under equal and different names to one store and checks which object each name ends
 * up with.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ContentSamples.h"
#include "engine/core/AssetStore.h"

namespace {

std::unique_ptr<content_samples::Tuning> Named(const std::string& name, float speed) {
    auto asset = std::make_unique<content_samples::Tuning>();
    asset->SetName(name);
    asset->speed = speed;
    return asset;
}

TEST(AssetStoreTest, ANameAlreadyStoredKeepsItsAssetAndItsHolders) {
    engine::AssetStore store;
    engine::DataAsset& stored = store.Add(Named("Fast", 4));
    const engine::AssetRef<content_samples::Tuning> holder{
        engine::Ref<content_samples::Tuning>(static_cast<content_samples::Tuning*>(&stored))};

    // The second "Fast", with speed 9, is not stored. Add returns the first one, so the holder
    // still points at a living asset and reads 4.
    EXPECT_EQ(&store.Add(Named("Fast", 9)), &stored);

    ASSERT_FALSE(holder.IsMissing());
    EXPECT_EQ(holder->speed, 4.0f);
    EXPECT_EQ(store.Find("Fast"), &stored);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_NE(&store.Add(Named("Slow", 1)), &stored);
    EXPECT_EQ(store.Count(), 2u);
}

}  // namespace
