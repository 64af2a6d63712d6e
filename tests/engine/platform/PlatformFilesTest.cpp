#include <gtest/gtest.h>

#include "support/PlatformSkips.h"
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A FIFO with no writer would hold the open for ever, /dev/zero would fill memory: what is no
// regular file is refused at once, also behind a symbolic link.
TEST(TextFileTest, RefusesWhatIsNoRegularFileWithoutWaitingOnIt) {
    RIPOSTE_SKIP_WITHOUT_SPECIAL_FILES();
    testing_support::TestWorld world;
    const auto fifo = world.TempDir() / "fifo.script";
    if (::mkfifo(fifo.c_str(), 0600) != 0) GTEST_SKIP() << "this system makes no FIFOs";
    std::filesystem::create_symlink(fifo, world.TempDir() / "to-fifo.script");
    std::vector<std::filesystem::path> refused = {fifo, world.TempDir() / "to-fifo.script"};
    std::error_code e;
    if (std::filesystem::exists("/dev/zero", e)) {
        refused.push_back("/dev/zero");
        std::filesystem::create_symlink("/dev/zero", world.TempDir() / "zero.json");
        refused.push_back(world.TempDir() / "zero.json");
    }
    for (const auto& path : refused) {
        SCOPED_TRACE(path.string());
        std::string text = "left over";
        std::string error;
        EXPECT_FALSE(engine::TextFile::Read(path, text, error));
        EXPECT_EQ(error, "it is not a regular file");
        EXPECT_EQ(text, "");
    }
}

TEST(TextFileTest, AFileLargerThanTheLimitIsRefusedNamingTheLimit) {
    testing_support::TestWorld world;
    const auto path = world.TempDir() / "level.json";
    std::ofstream(path, std::ios::binary) << std::string(2048, 'x');
    struct Case {
        std::size_t limit;
        const char* error;  // "" when it reads
    };
    const Case cases[] = {
        {2048, ""},
        {2047, "it is larger than 2047 bytes, the most that is read"},
        {1024, "it is larger than 1 KiB, the most that is read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        std::string text;
        std::string error;
        EXPECT_EQ(engine::TextFile::Read(path, text, error, c.limit), *c.error == '\0') << error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(text.size(), *c.error == '\0' ? 2048u : 0u);
    }

    // A file whose size says nothing of what it holds (the system's own, under /proc) is held to
    // the limit while it is read.
    std::error_code e;
    if (!std::filesystem::exists("/proc/self/status", e)) GTEST_SKIP() << "no /proc here";
    std::string text;
    std::string error;
    EXPECT_FALSE(engine::TextFile::Read("/proc/self/status", text, error, 16));
    EXPECT_EQ(error, "it is larger than 16 bytes, the most that is read");
}

}  // namespace
