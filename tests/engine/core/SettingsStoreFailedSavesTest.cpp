#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

// The program's exit status tells a lost save apart from other errors by this count.
TEST(SettingsStoreFailedSavesTest, EverySaveThatFailsIsCounted) {
    testing_support::TestWorld world;
    std::ofstream(world.TempDir() / "a-file") << "x";
    engine::SettingsStore blocked(world.TempDir() / "a-file" / "below");  // no folder can be made there
    blocked.SetString("save", "1");
    EXPECT_FALSE(blocked.Save());
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(blocked.FailedSaves(), 2u);
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "couldn't be written"));

    engine::SettingsStore fine(world.TempDir() / "data");
    fine.SetString("save", "1");
    EXPECT_TRUE(fine.Save());
    EXPECT_EQ(fine.FailedSaves(), 0u);
}

}  // namespace
