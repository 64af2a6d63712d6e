/*
 * Exercises text output and input on real paths: a temporary folder, plus the device that is full
 * by design. Opening and reading hand their reason back through the error string, while a failed
 * write leaves it in the file object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/OutputFile.h"
#include "engine/platform/TextFile.h"
#include "support/TestWorld.h"

namespace {

TEST(OutputFileTest, WritesThroughAndReportsWhyAnOpenFails) {
    testing_support::TestWorld world;
    const auto path = world.TempDir() / "log.jsonl";
    std::string error;
    auto file = engine::OutputFile::Open(path, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Write("one\n"));
    // Flushed at once: a reader sees the line while the file is still open.
    std::ifstream early(path);
    std::string line;
    std::getline(early, line);
    EXPECT_EQ(line, "one");
    EXPECT_TRUE(file->Close());

    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {world.TempDir() / "missing" / "log.jsonl", "No such file or directory"},
        {world.TempDir(), "it is a folder"},
    };
    for (const Case& c : cases) {
        // Emptied so that the reason compared below comes from this open and not from the case
        // before.
        error.clear();
        EXPECT_FALSE(engine::OutputFile::Open(c.path, error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
}

TEST(OutputFileTest, AFullDiskFailsTheWriteWithItsReason) {
    std::error_code ec;
    // Each write to this device fails for lack of space. The error-code overload keeps the lookup
    // from throwing where the path cannot be examined.
    if (!std::filesystem::exists("/dev/full", ec)) GTEST_SKIP() << "no /dev/full on this system";
    std::string error;
    auto file = engine::OutputFile::Open("/dev/full", error);
    ASSERT_TRUE(file) << error;
    // The failure has to show in Write itself, which works because lines are not held back until
    // Close.
    EXPECT_FALSE(file->Write("a line\n"));
    EXPECT_EQ(file->Error(), "No space left on device");
}

TEST(TextFileTest, ReadsBytesAndRefusesWhatIsNoFile) {
    testing_support::TestWorld world;
    const auto path = world.TempDir() / "script.txt";
    // The length is given because the text holds a zero byte: 13 characters up to the newline, the
    // zero, then 4 more make 18. Without it the string would end after 13.
    const std::string content("1 down 0 1 1\n\0tail", 18);
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // Read; binary mode keeps the newline as one byte.
    std::ofstream(path, std::ios::binary) << content;
    std::string text;
    std::string error;
    ASSERT_TRUE(engine::TextFile::Read(path, text, error)) << error;
    EXPECT_EQ(text, content);

    // A folder opens like an empty file on some systems: it must not play as an empty script.
    EXPECT_FALSE(engine::TextFile::Read(world.TempDir(), text, error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_FALSE(engine::TextFile::Read(world.TempDir() / "none.txt", text, error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
