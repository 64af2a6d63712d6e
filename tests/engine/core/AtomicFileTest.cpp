// The folders a write makes for its file: a failure to make one, or to flush one into its parent,
// is told, and a file written into a folder that may not survive a power cut is not durable. A
// power cut after any call of any kind of write leaves the old file or the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/AtomicFile.h"
#include "support/FaultyFileSystem.h"
#include "support/PowerCutFileSystem.h"
#include "support/TestWorld.h"

using engine::AtomicFile;
using Call = testing_support::FaultyFileSystem::Call;

namespace {

// Tests what AtomicFile leaves on disk and reports when a write is disturbed. The first test makes
// one chosen file system call fail, the second puts an ordinary file where a folder is needed, and
// the third goes through the disk states a power cut could leave after each call. ReadWhole
// fetches the bytes for the first two; the third reads its texts from the recorded states.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AtomicFileTest, EachFolderMadeForAFileMustBeFlushedIntoItsParentForTheWriteToBeDurable) {
    testing_support::TestWorld world;
    const std::filesystem::path there = world.TempDir() / "there";
    // Only "there" exists before the write, so Replace has to make "new" and "deeper" itself.
    std::filesystem::create_directories(there);
    const std::filesystem::path file = there / "new" / "deeper" / "file.json";
    struct Case {
        const char* name;
        Call call;
        // Counts calls of this one kind, from 1. The second CreateDirectory is the one for
        // "deeper". Among the syncs, 1 is "there", 2 is "new" and 4 is the file's own folder; a
        // fifth never comes, so the last row runs without a failure.
        int nth;
        // InPlaceNotDurable means the new content can be read at its path but a folder flush
        // failed; Failed means that no file is there.
        AtomicFile::Outcome outcome;
        std::string fragment;  // of the error
    };
    // Folders are flushed from the top down: the folder that was there, then "new", then, after
    // the rename, the file's own folder.
    const Case cases[] = {
        {"the folder that was there can't be opened", Call::OpenDirectory, 1, AtomicFile::Outcome::InPlaceNotDurable,
         "couldn't open the directory '" + there.string() + "'"},
        {"the first new folder can't be flushed", Call::Sync, 2, AtomicFile::Outcome::InPlaceNotDurable,
         "couldn't flush the directory '" + (there / "new").string() + "'"},
        {"the file's folder can't be flushed", Call::Sync, 4, AtomicFile::Outcome::InPlaceNotDurable,
         "couldn't flush the directory '" + file.parent_path().string() + "'"},
        {"a new folder can't be made", Call::CreateDirectory, 2, AtomicFile::Outcome::Failed,
         "couldn't create the directory '" + file.parent_path().string() + "'"},
        {"all goes well", Call::Sync, 5, AtomicFile::Outcome::Durable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must make both folders anew, or the numbers of the calls would shift after the
        // first case.
        std::filesystem::remove_all(there / "new");
        // A new file system for each case starts the call count again and drops the failure set
        // before.
        testing_support::FaultyFileSystem files;
        files.Fail(c.call, std::errc::io_error, c.nth);
        std::string error;
        EXPECT_EQ(AtomicFile::Replace(files, file, "content", &error), c.outcome);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // The file did arrive in this outcome, so the error has to say so and also give the
        // system's reason.
        if (c.outcome == AtomicFile::Outcome::InPlaceNotDurable) {
            EXPECT_NE(error.find("in place"), std::string::npos) << error;
            EXPECT_NE(error.find(std::make_error_code(std::errc::io_error).message()), std::string::npos) << error;
        }
        EXPECT_EQ(std::filesystem::exists(file), c.outcome != AtomicFile::Outcome::Failed);
        if (c.outcome != AtomicFile::Outcome::Failed) {
            EXPECT_EQ(ReadWhole(file), "content");
        }
    }
}

TEST(AtomicFileTest, AFileWhereAFolderMustBeMadeFailsTheWriteWithItsReason) {
    testing_support::TestWorld world;
    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed before Replace runs.
    std::ofstream(world.TempDir() / "a-file") << "x";
    std::string error;
    EXPECT_EQ(AtomicFile::Replace(engine::LocalFileSystem::Instance(), world.TempDir() / "a-file" / "below" / "f", "c", &error),
              AtomicFile::Outcome::Failed);
    // The error names "below", the folder that could not be made, and not the file "f" that was
    // asked for.
    EXPECT_NE(error.find("couldn't create the directory '" + (world.TempDir() / "a-file" / "below").string() +
                         "': " + std::make_error_code(std::errc::not_a_directory).message()),
              std::string::npos)
        << error;
    // The file standing in the way must keep its content.
    EXPECT_EQ(ReadWhole(world.TempDir() / "a-file"), "x");
}

TEST(AtomicFileTest, APowerCutAfterAnyCallOfAnyWriteLeavesTheOldFileOrTheNewOne) {
    using testing_support::PowerCutFileSystem;
    const std::filesystem::path root = "/disk";
    using Write = std::function<AtomicFile::Outcome(engine::IFileSystem&, const std::filesystem::path&)>;
    struct Case {
        const char* name;
        std::filesystem::path file;      // under the root
        std::optional<std::string> old;  // what is there before the write
        Write write;                     // of NEW
    };
    // The two texts differ from the fifth character on, so a piece of the new text cut short, or a
    // mixture of both, equals neither.
    const std::string OLD = "the old text, flushed long ago\n";
    const std::string NEW = "the new text, longer than the old one\n";
    const Case cases[] = {
        {"a store over its old file", "store/settings.json", OLD,
         [&](engine::IFileSystem& files, const std::filesystem::path& at) { return AtomicFile::Replace(files, at, NEW); }},
        {"a first store, in folders it makes", "new/data/settings.json", std::nullopt,
         [&](engine::IFileSystem& files, const std::filesystem::path& at) { return AtomicFile::Replace(files, at, NEW); }},
        {"an edit", "scenes/level.json", OLD,
         [&](engine::IFileSystem& files, const std::filesystem::path& at) { return AtomicFile::ReplaceIfUnchanged(files, at, OLD, NEW); }},
        {"a new file, in a folder it makes", "assets/New.json", std::nullopt,
         [&](engine::IFileSystem& files, const std::filesystem::path& at) { return AtomicFile::Create(files, at, NEW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerCutFileSystem files(root);
        if (c.old) {
            // The old file is stored through the same simulated disk and must be durable, or its
            // loss in a later state would say nothing about the write under test.
            ASSERT_EQ(AtomicFile::Replace(files, root / c.file, *c.old), AtomicFile::Outcome::Durable);
        }
        // Index of the last cut recorded before the write, so the loop begins with the disk as the
        // write finds it. The subtraction is unsigned and relies on Cuts holding at least one
        // entry, even for a new file system.
        const std::size_t first = files.Cuts().size() - 1;
        ASSERT_EQ(c.write(files, root / c.file), AtomicFile::Outcome::Durable);
        const std::size_t last = files.Cuts().size() - 1;
        for (std::size_t cut = first; cut <= last; ++cut) {
            // One cut can leave more than one possible disk state, and the rule must hold in each
            // of them.
            for (const PowerCutFileSystem::DiskState& state : files.Cuts()[cut].states) {
                SCOPED_TRACE("power cut after " + files.Cuts()[cut].after + ", leaving:\n" + PowerCutFileSystem::Describe(state));
                const auto found = state.find(c.file.string());
                // A path missing from the state becomes nullopt. That equals c.old in the cases
                // that start without a file, so having no file yet is accepted there but not where
                // an old text existed.
                const std::optional<std::string> text = found == state.end() ? std::nullopt : found->second;
                // After the last call the write has reported Durable, so the old text is no longer
                // acceptable.
                if (cut == last) {
                    EXPECT_EQ(text, NEW) << "once the write said it was durable";
                } else {
                    EXPECT_TRUE(text == c.old || text == NEW) << (text ? *text : "no file");
                }
            }
        }
    }
}

}  // namespace
