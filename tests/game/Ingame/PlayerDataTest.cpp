// The player's tuning asset: its defaults, and the fields content may set.
#include <gtest/gtest.h>

#include "PlayerData.h"
#include "engine/core/TypeRegistry.h"

namespace {

// The asset is built directly, without the registry or any content, so these are the values that a
// field keeps when content leaves it out. Changing a default changes every asset that relies on
// it.
TEST(PlayerDataTest, NewAssetHasTheDefaults) {
    const PlayerData data;
    EXPECT_FLOAT_EQ(data.InitialHp(), 1.0f);
    EXPECT_FLOAT_EQ(data.Damage(), 1.0f);
    EXPECT_FALSE(data.StopDashWhenCollidingWithEnvironment());
    EXPECT_FLOAT_EQ(data.DashForce(), 50.0f);
    EXPECT_FLOAT_EQ(data.AfterDashForce(), 10.0f);
    EXPECT_FLOAT_EQ(data.MaxDashDistance(), 10.0f);
    EXPECT_TRUE(data.AreChargesUsed());
    EXPECT_EQ(data.InitialNumberOfCharges(), 5);
    EXPECT_FLOAT_EQ(data.ChargeRegenerationTime(), 1.0f);
}

TEST(PlayerDataTest, IsADataAssetWhoseNumbersMayNotGoBelowZero) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("PlayerData");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isComponent);
    // The names are compared position by position, so adding, renaming or reordering a field means
    // updating this list as well. Checking the size first keeps the loop from indexing past either
    // end.
    const std::vector<std::string> order{"initialHp",
                                         "damage",
                                         "stopDashWhenCollidingWithEnvironment",
                                         "dashForce",
                                         "afterDashForce",
                                         "maxDashDistance",
                                         "areChargesUsed",
                                         "initialNumberOfCharges",
                                         "chargeRegenerationTime"};
    ASSERT_EQ(info->fields.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const engine::FieldInfo& field = info->fields[i];
        EXPECT_EQ(field.name, order[i]);
        // The two switches have no lower bound to check. The other seven fields must declare one,
        // and it is tested for presence before it is read.
        if (field.kind == engine::FieldKind::Bool) continue;
        ASSERT_TRUE(field.min.has_value()) << field.name;
        EXPECT_EQ(*field.min, 0.0) << field.name;
    }

    // Content writes through the declarations; the accessors read what it wrote.
    auto asset = info->create();
    // Both values differ from the defaults of 10 and 5, so the accessors can only return them if
    // the writes arrived. The kind of each value matches its field: a float for the distance, an
    // integer for the charges.
    info->FindField("maxDashDistance")->set(*asset, engine::FieldValue(8.0f));
    info->FindField("initialNumberOfCharges")->set(*asset, engine::FieldValue(3));
    // The cast is valid because the asset came from the create function registered for PlayerData.
    const auto& data = static_cast<const PlayerData&>(*asset);
    EXPECT_FLOAT_EQ(data.MaxDashDistance(), 8.0f);
    EXPECT_EQ(data.InitialNumberOfCharges(), 3);
}

}  // namespace
