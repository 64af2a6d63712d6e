#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "support/TestWorld.h"

using engine::AtomicFile;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::SetStageHookForTests(nullptr); }
    std::filesystem::path Dir() { return world.TempDir() / "store"; }
    testing_support::TestWorld world;
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndANewStore) {
    {
        SettingsStore store(Dir());
        EXPECT_EQ(store.GetString("missing"), "");
        store.SetString("save", "AAEC");
        store.SetString("odd \"key\"\n", "line\nbreak");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore reread(Dir());
    EXPECT_EQ(reread.GetString("save"), "AAEC");
    EXPECT_EQ(reread.GetString("odd \"key\"\n"), "line\nbreak");
    EXPECT_FALSE(reread.SetAsidePath().has_value());
}

TEST_F(SettingsStoreTest, UnsavedChangesAreNotOnDisk) {
    SettingsStore store(Dir());
    store.SetString("save", "x");
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "");
}

// A crash at each stage of a write leaves either the old store or the new one, never a mix.
TEST_F(SettingsStoreTest, CrashAtAnyStageOfASaveLeavesTheOldOrTheNewStore) {
    const std::string oldValue(5000, 'o');
    const std::string newValue(5000, 'n');
    {
        SettingsStore store(Dir());
        store.SetString("save", oldValue);
        ASSERT_TRUE(store.Save());
    }
    struct Case {
        AtomicFile::Stage stage;
        bool newExpected;
    };
    const Case cases[] = {{AtomicFile::Stage::TemporaryOpened, false},
                          {AtomicFile::Stage::HalfWritten, false},
                          {AtomicFile::Stage::Written, false},
                          {AtomicFile::Stage::Synced, false},
                          {AtomicFile::Stage::Renamed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        {
            SettingsStore reset(Dir());
            reset.SetString("save", oldValue);
            ASSERT_TRUE(reset.Save());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child dies at the chosen stage, as the game would in a crash.
            AtomicFile::SetStageHookForTests([stage = c.stage](AtomicFile::Stage s) {
                if (s == stage) _exit(0);
            });
            SettingsStore store(Dir());
            store.SetString("save", newValue);
            store.Save();
            _exit(1);  // not reached when the hook fired
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child should have died at the stage";
        SettingsStore after(Dir());
        EXPECT_FALSE(after.SetAsidePath().has_value()) << "the store file is always readable";
        EXPECT_EQ(after.GetString("save"), c.newExpected ? newValue : oldValue);
        // What the dead writer left behind is cleared by the next store.
        const std::filesystem::path leftover =
            Dir() / (std::string(".") + SettingsStore::FILE_NAME + ".tmp-" + std::to_string(child));
        EXPECT_FALSE(std::filesystem::exists(leftover));
    }
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideNotOverwritten) {
    const std::string contents[] = {"{not json", "[1, 2]", "{\"save\": 5}", std::string("\0\1\2", 3)};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        std::ofstream(Dir() / SettingsStore::FILE_NAME, std::ios::binary) << content;
        engine::Log::Clear();

        SettingsStore store(Dir());
        EXPECT_EQ(store.GetString("save"), "");
        ASSERT_TRUE(store.SetAsidePath().has_value());
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "can't be read"));
        std::ifstream kept(*store.SetAsidePath(), std::ios::binary);
        const std::string keptContent((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptContent, content);

        store.SetString("save", "fresh");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "fresh");
    }
}

TEST_F(SettingsStoreTest, SecondUnreadableFileGetsItsOwnName) {
    std::filesystem::create_directories(Dir());
    std::ofstream(Dir() / SettingsStore::FILE_NAME) << "first bad";
    SettingsStore first(Dir());
    std::ofstream(Dir() / SettingsStore::FILE_NAME) << "second bad";
    SettingsStore second(Dir());
    ASSERT_TRUE(first.SetAsidePath() && second.SetAsidePath());
    EXPECT_NE(*first.SetAsidePath(), *second.SetAsidePath());
    EXPECT_TRUE(std::filesystem::exists(*first.SetAsidePath()));
    EXPECT_TRUE(std::filesystem::exists(*second.SetAsidePath()));
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    {
        SettingsStore store(Dir());
        store.SetString("save", "old");
        ASSERT_TRUE(store.Save());
    }
    // A directory where the temporary file would go makes the write fail.
    SettingsStore store(Dir());
    const std::filesystem::path blocker = Dir() / (std::string(".") + SettingsStore::FILE_NAME + ".tmp-" + std::to_string(getpid()));
    std::filesystem::create_directories(blocker / "x");
    store.SetString("save", "new");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "couldn't be written"));
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "old");
}

TEST(SettingsDirectoryTest, FollowsTheUsersDataDirectory) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), std::filesystem::path("/tmp/xdg-test/riposte"));
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    EXPECT_NE(SettingsStore::DefaultDirectory().string().rfind("relative", 0), 0u);
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
