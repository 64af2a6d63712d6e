/*
 * Checks when PersistingFileSystem gives its notice: once for a file put in place, and not at all
 * when the write or the rename fails. SettingsStore or AtomicFile drives it from above, while
 * FaultyFileSystem below it can be told to fail a chosen call. The notice reads the file back from
 * disk at that moment, so the tests see what was in place when it came, not just that it came.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/PersistingFileSystem.h"
#include "engine/platform/TextFile.h"
#include "support/FaultyFileSystem.h"
#include "support/TestWorld.h"

using Call = testing_support::FaultyFileSystem::Call;

namespace {

// A settings store over the persisting file system, recording what each notice found on disk.
struct Rig {
    // Members are built in the order declared below, not as listed here: the faulty layer, then
    // the record, then the file system over them, then the store. The notice captures this, so a
    // Rig must stay where it was built.
    explicit Rig(const std::filesystem::path& dir)
        : files(faulty,
                [this](const std::filesystem::path& file) {
                    std::string text;
                    std::string error;
                    engine::TextFile::Read(file, text, error);
                    // Added whether or not the read succeeded, so the size of the record counts
                    // the notices.
                    seen.push_back(text);
                }),
          store(dir, files) {}

    testing_support::FaultyFileSystem faulty;
    std::vector<std::string> seen;  // the file's text at each notice
    engine::PersistingFileSystem files;
    engine::SettingsStore store;
};

TEST(PersistingFileSystemTest, EachSaveIsAnnouncedOnceTheNewFileIsInPlace) {
    testing_support::TestWorld world;
    Rig rig(world.TempDir() / "store");
    rig.store.SetString("save", "first");
    ASSERT_TRUE(rig.store.Save());
    rig.store.SetString("save", "second");
    ASSERT_TRUE(rig.store.Save());
    // Two saves give exactly two notices; one for a temporary file would raise the count. It is
    // asserted first because both entries are indexed below.
    ASSERT_EQ(rig.seen.size(), 2u);
    EXPECT_NE(rig.seen[0].find("first"), std::string::npos) << rig.seen[0];
    EXPECT_NE(rig.seen[1].find("second"), std::string::npos) << rig.seen[1];
}

// A new file is put in place by a rename that never replaces: copied out as well.
TEST(PersistingFileSystemTest, ANewFilePutInPlaceWithoutReplacingIsAnnouncedToo) {
    testing_support::TestWorld world;
    Rig rig(world.TempDir() / "store");
    ASSERT_EQ(engine::AtomicFile::Create(rig.files, world.TempDir() / "store" / "kept.txt", "kept"), engine::AtomicFile::Outcome::Durable);
    EXPECT_EQ(rig.seen, std::vector<std::string>{"kept"});
}

TEST(PersistingFileSystemTest, ASaveThatFailsBeforeTheRenameAnnouncesNothing) {
    testing_support::TestWorld world;
    for (const Call failing : {Call::Write, Call::Rename}) {
        // A new rig and folder for each call, so neither the fault nor any file carries over to
        // the next round.
        Rig rig(world.TempDir() / ("store-" + std::to_string(static_cast<int>(failing))));
        rig.faulty.Fail(failing, std::errc::no_space_on_device);
        rig.store.SetString("save", "lost");
        EXPECT_FALSE(rig.store.Save());
        EXPECT_TRUE(rig.seen.empty()) << "a failed write must not be copied out as if it were the store";
        engine::Log::Clear();
    }
}

}  // namespace
