/*
 * Checks the in-memory IFileSystem from above, through SettingsStore, and call by call beside
 * LocalFileSystem. In the table test each case is a function from a file system and a root folder
 * to a short text, run once on disk and once in memory against one expected answer. Putting error,
 * file kind and contents into that text lets a single comparison cover them and shows which side
 * differs. Paths come from TestWorld's temporary folder on both sides, so the same path can be
 * looked for on the real disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "engine/core/SettingsStore.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/platform/MemoryFileSystem.h"
#include "support/TestWorld.h"

using engine::FileKind;
using engine::IFileSystem;

namespace {

// Gives back the open's error or else the write's, so a caller can tell a missing folder from
// success. An error_code counts as true when it holds an error, which is why success is asserted
// with ASSERT_FALSE.
std::error_code WriteWhole(IFileSystem& files, const std::filesystem::path& path, const std::string& text) {
    IFileSystem::Handle handle = 0;
    if (const std::error_code e = files.OpenForWriting(path, handle)) return e;
    std::size_t written = 0;
    const std::error_code e = files.Write(handle, text, written);
    // Closed before the write's result is returned, so a failed write leaves no open handle
    // behind.
    files.Close(handle);
    return e;
}

// A store on it saves and reads back, and sets a file it can't read aside, as on disk; the
// folder it names is never made on the machine.
TEST(MemoryFileSystemTest, ASettingsStoreOnItKeepsItsRecordAwayFromTheDisk) {
    testing_support::TestWorld world;
    const std::filesystem::path folder = world.TempDir() / "never-made";
    engine::MemoryFileSystem memory;
    {
        // This store is gone before the next one is built, so the value read back can only have
        // come through the file system, which lives outside the block.
        engine::SettingsStore store(folder, memory);
        store.SetString("save", "AAEC");
        ASSERT_TRUE(store.Save());
    }
    engine::SettingsStore reread(folder, memory);
    EXPECT_EQ(reread.GetString("save"), "AAEC");
    EXPECT_FALSE(std::filesystem::exists(folder));

    // Overwrites the saved record at the path the store itself uses, so the next store to open
    // there meets text it can't parse.
    ASSERT_FALSE(WriteWhole(memory, folder / engine::SettingsStore::FILE_NAME, "not a store"));
    engine::SettingsStore broken(folder, memory);
    EXPECT_EQ(broken.GetString("save"), "");
    // Must stop the test here when empty, as the path is dereferenced below.
    ASSERT_TRUE(broken.SetAsidePath().has_value());
    std::string kept;
    ASSERT_FALSE(memory.ReadFile(*broken.SetAsidePath(), kept));
    EXPECT_EQ(kept, "not a store");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The same calls on the machine's files and in memory give the same answers, so that a store
// behaves alike on both.
TEST(MemoryFileSystemTest, AnswersAsTheMachinesFilesDo) {
    using Run = std::function<std::string(IFileSystem&, const std::filesystem::path&)>;
    // Compares messages rather than codes: equality of two error_codes also compares their
    // categories, and the machine's calls may report in another category than make_error_code
    // does.
    const auto said = [](std::error_code e) { return e ? e.message() : std::string("ok"); };
    struct Case {
        const char* what;
        Run run;
        std::string expected;
    };
    const Case cases[] = {
        {"a file in a folder that is not there",
         [&](IFileSystem& fs, const std::filesystem::path& root) { return said(WriteWhole(fs, root / "missing" / "file", "x")); },
         said(std::make_error_code(std::errc::no_such_file_or_directory))},
        {"a folder read as a file",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             // The result needs no check: without the folder, the read would answer with a
             // different error than the expected one.
             fs.CreateDirectories(root / "folder");
             std::string text;
             return said(fs.ReadFile(root / "folder", text));
         },
         said(std::make_error_code(std::errc::is_a_directory))},
        {"folders made through a file",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             WriteWhole(fs, root / "file", "x");
             return said(fs.CreateDirectories(root / "file" / "below"));
         },
         said(std::make_error_code(std::errc::not_a_directory))},
        {"a folder removed as a file",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             // The folder is empty and must still be refused, unlike with std::filesystem::remove,
             // which deletes an empty folder.
             fs.CreateDirectories(root / "folder");
             return said(fs.Remove(root / "folder"));
         },
         said(std::make_error_code(std::errc::is_a_directory))},
        {"a rename of nothing",
         [&](IFileSystem& fs, const std::filesystem::path& root) { return said(fs.Rename(root / "none", root / "other")); },
         said(std::make_error_code(std::errc::no_such_file_or_directory))},
        {"what is below a file",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             WriteWhole(fs, root / "file", "x");
             // Starts as Regular so that "missing" can only come from Status setting it. Absence
             // is an answer here, not an error: the call itself reports ok.
             FileKind kind = FileKind::Regular;
             const std::error_code e = fs.Status(root / "file" / "below", kind);
             return said(e) + (kind == FileKind::Missing ? " missing" : " there");
         },
         "ok missing"},
        // As with a descriptor: the handle writes to the file wherever the rename put it.
        {"a write after the file was renamed",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             IFileSystem::Handle handle = 0;
             fs.OpenForWriting(root / "first", handle);
             std::size_t written = 0;
             fs.Write(handle, "ab", written);
             const std::error_code renamed = fs.Rename(root / "first", root / "second");
             // Goes on where the handle's first write ended, so "ab" and "cd" make "abcd" under
             // the new name.
             fs.Write(handle, "cd", written);
             fs.Close(handle);
             std::string text;
             const std::error_code read = fs.ReadFile(root / "second", text);
             FileKind kind = FileKind::Regular;
             fs.Status(root / "first", kind);
             return said(renamed) + " " + said(read) + " " + text + (kind == FileKind::Missing ? " moved" : " still there");
         },
         "ok ok abcd moved"},
        {"a folder's entries",
         [&](IFileSystem& fs, const std::filesystem::path& root) {
             // "deeper" lies two levels down and must not show up: only direct entries are listed.
             fs.CreateDirectories(root / "listed" / "inner" / "deeper");
             WriteWhole(fs, root / "listed" / "file", "x");
             std::vector<std::filesystem::path> entries;
             const std::error_code e = fs.ListDirectory(root / "listed", entries);
             // The order of a directory listing is not specified, so it is sorted before it is
             // compared.
             std::sort(entries.begin(), entries.end());
             std::string names;
             for (const auto& entry : entries) names += " " + entry.filename().string();
             return said(e) + names;
         },
         "ok file inner"},
    };
    testing_support::TestWorld world;
    int n = 0;
    for (const Case& c : cases) {
        // A fresh root for each case, on disk and in memory alike.
        const std::filesystem::path root = world.TempDir() / ("case-" + std::to_string(++n));
        std::filesystem::create_directories(root);
        engine::MemoryFileSystem memory;
        // The root has to be made on each side separately, as neither sees the other's folders.
        // Without it the cases would fail for want of a parent folder.
        ASSERT_FALSE(memory.CreateDirectories(root));
        EXPECT_EQ(c.run(engine::LocalFileSystem::Instance(), root), c.expected) << c.what << ", on disk";
        EXPECT_EQ(c.run(memory, root), c.expected) << c.what << ", in memory";
    }
}

}  // namespace
