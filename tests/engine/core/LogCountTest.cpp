#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogType;

// A long run drops old entries but must still report every error and warning it logged.
TEST(LogCountTest, CountsOutliveTheDroppedEntries) {
    Log::Clear();
    const std::size_t errors = Log::MAX_ENTRIES * 2 + 7;
    for (std::size_t i = 0; i < errors; ++i) Log::Error("error " + std::to_string(i));
    for (int i = 0; i < 3; ++i) Log::Warning("warning");
    Log::Exception("thrown");
    Log::Assert("broken");

    EXPECT_LE(Log::Entries().size(), Log::MAX_ENTRIES);
    EXPECT_EQ(Log::Count(LogType::Error), errors);
    EXPECT_EQ(Log::Count(LogType::Warning), 3u);
    EXPECT_EQ(Log::Count(LogType::Log), 0u);
    EXPECT_EQ(Log::ErrorCount(), errors + 2) << "errors, failed asserts and exceptions";
    // The newest entries are the ones kept.
    EXPECT_EQ(Log::Entries().back().message, "broken");
    EXPECT_TRUE(Log::Contains(LogType::Error, "error " + std::to_string(errors - 1)));
    EXPECT_FALSE(Log::Contains(LogType::Error, "error 0"));

    Log::Clear();
    EXPECT_EQ(Log::Count(LogType::Error), 0u);
    EXPECT_EQ(Log::ErrorCount(), 0u);
    EXPECT_TRUE(Log::Entries().empty());
}

}  // namespace
