/*
 * Checks that the settings store gives back what was saved, that a failed or interrupted save
 * leaves a whole file, and that a file it can't use isn't lost. The usual path is to prepare the
 * folder, open a store on it, change and save, then open another store on the same folder to see
 * what really reached the disk. Faults come from prepared file contents, from a stage hook that
 * ends a forked child in the middle of a write, and from a FaultyFileSystem handed to the store.
 * Two outcomes must be kept apart: a file that was read but makes no sense is moved aside and
 * saving goes on, while one that couldn't be looked at or read stays in place and saving is
 * refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "support/FaultyFileSystem.h"
#include "support/TestWorld.h"
#include "support/PlatformSkips.h"

using engine::AtomicFile;
using engine::SettingsStore;
using testing_support::FaultyFileSystem;
using Call = testing_support::FaultyFileSystem::Call;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own world. Tests that
// loop over cases share one folder and one log, and have to reset both themselves.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The hook is set by a static call and would outlive the test that set it, so it is taken out
    // here before another test saves.
    void TearDown() override { AtomicFile::SetStageHookForTests(nullptr); }
    std::filesystem::path Dir() { return world.TempDir() / "store"; }
    // An empty log and a store on disk that an earlier run saved with `save`.
    void StartOver(const std::string& save) {
        // The whole folder goes, not just the store file, because an earlier case may have left a
        // link, a FIFO or a directory in its place. The log is cleared last so that only messages
        // from the case itself can match.
        std::filesystem::remove_all(Dir());
        SettingsStore earlier(Dir());
        earlier.SetString("save", save);
        ASSERT_TRUE(earlier.Save());
        engine::Log::Clear();
    }
    testing_support::TestWorld world;
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndANewStore) {
    {
        // This store ends with the block, so the values read below can only come from the disk.
        SettingsStore store(Dir());
        EXPECT_EQ(store.GetString("missing"), "");
        store.SetString("save", "AAEC");
        // Quotes and line breaks in both key and value must be escaped when written and restored
        // when read.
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
    // The second store reads the folder while the first still holds "x" in memory; before a save
    // it finds nothing.
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "");
}

// A crash at each stage of a write leaves either the old store or the new one, never a mix.
TEST_F(SettingsStoreTest, CrashAtAnyStageOfASaveLeavesTheOldOrTheNewStore) {
    // The test needs fork and waitpid: one process has to die during the write while another lives
    // on to look at the disk.
    RIPOSTE_SKIP_WITHOUT_PROCESSES();
    // Both values are long runs of a single letter, so a cut-off or mixed file would equal neither
    // of them.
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
    // The rename is the moment of change. Up to it the store's path still names the old file,
    // whatever state the temporary one is in; after it the new file is there whole.
    const Case cases[] = {{AtomicFile::Stage::TemporaryOpened, false},
                          {AtomicFile::Stage::HalfWritten, false},
                          {AtomicFile::Stage::Written, false},
                          {AtomicFile::Stage::Synced, false},
                          {AtomicFile::Stage::Renamed, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        {
            // Puts the old value back, so that no case depends on how the one before it ended.
            SettingsStore reset(Dir());
            reset.SetString("save", oldValue);
            ASSERT_TRUE(reset.Save());
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child dies at the chosen stage, as the game would in a crash.
            AtomicFile::SetStageHookForTests([stage = c.stage](AtomicFile::Stage s) {
                // _exit runs no destructors or exit handlers and flushes no stream buffers, so
                // nothing tidies up after the write. Status 0 means that the hook fired; the child
                // ends with 1 if the save ran past the stage.
                if (s == stage) _exit(0);
            });
            SettingsStore store(Dir());
            store.SetString("save", newValue);
            store.Save();
            _exit(1);  // not reached when the hook fired
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal has no exit status to compare, so that is ruled out first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child should have died at the stage";
        SettingsStore after(Dir());
        EXPECT_FALSE(after.SetAsidePath().has_value()) << "the store file is always readable";
        EXPECT_EQ(after.GetString("save"), c.newExpected ? newValue : oldValue);
        // What the dead writer left behind is cleared by the next store.
        const std::filesystem::path leftover = Dir() / (std::string(".") + SettingsStore::FILE_NAME + ".tmp-" + std::to_string(child));
        // The name carries the child's process id, so it can't be a file of this process. `after`
        // was only opened, not saved, so opening alone has to do the clearing.
        EXPECT_FALSE(std::filesystem::exists(leftover));
    }
}

// Whatever a settings file holds, the game starts: a file that is no store is moved aside whole,
// and the reason is given in the store's own words, never as the JSON library's exception.
TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideNotOverwritten) {
    struct Case {
        const char* name;
        std::string content;
        std::string reason;
    };
    // Positions count bytes from 1. In "{not json" the brace and the n fit the start of null, and
    // the o at byte 3 doesn't. In the 1e999 case 15 bytes come before the number, so byte 16 is
    // its first digit. 1e309 is past the largest double, about 1.8e308. The control bytes need an
    // explicit length, as the text would otherwise end at its first zero byte. The last file is 12
    // bytes over the limit: the letters alone fill it, and key, quotes and braces come on top.
    const Case cases[] = {
        {"not JSON", "{not json", "not valid JSON: line 1, column 3 (byte 3): invalid literal"},
        {"a list", "[1, 2]", "a JSON array, not an object"},
        {"control bytes", std::string("\0\1\2", 3), "not valid JSON: line 1, column 1"},
        {"a number too large", R"({"save":"","x":1e999})", "line 1, column 16 (byte 16): the number 1e999 is too large"},
        {"a negative number too large", R"({"save":-1e400})", "the number -1e400 is too large"},
        {"a whole document too large", "1e309", "the number 1e309 is too large"},
        {"an integer past 64 bits", R"({"save": 123456789012345678901234567890})", "the value of \"save\" is not a text"},
        {"deep nesting", std::string(100000, '['), "nested too deeply (more than 1024 levels)"},
        {"deep nesting inside a value", "{\"save\": " + std::string(5000, '{'), "nested too deeply"},
        {"nesting the parser takes but the store doesn't", R"({"save": [[[[[[[[["x"]]]]]]]]]})", "the value of \"save\" is not a text"},
        {"invalid UTF-8 in a value", "{\"save\": \"\xc3\x28\"}", "ill-formed UTF-8"},
        {"invalid UTF-8 in a key", "{\"\xff\": \"x\"}", "ill-formed UTF-8"},
        {"an overlong encoding", "{\"save\": \"\xc0\xaf\"}", "ill-formed UTF-8"},
        {"a lone surrogate", R"({"save": "\udc00"})", "surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
        {"a number", R"({"save": 5})", "the value of \"save\" is not a text"},
        {"null", R"({"save": null})", "the value of \"save\" is not a text"},
        {"true", R"({"volume": true})", "the value of \"volume\" is not a text"},
        {"an object", R"({"save": "ok", "volume": {"level": 1}})", "the value of \"volume\" is not a text"},
        {"a text alone", R"("save")", "a JSON string, not an object"},
        {"larger than a store", "{\"save\": \"" + std::string(SettingsStore::MAX_FILE_BYTES, 'A') + "\"}",
         "it is larger than 1 MiB, more than a store holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& content = c.content;
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the store opens it. Binary mode keeps the bytes as given.
        std::ofstream(Dir() / SettingsStore::FILE_NAME, std::ios::binary) << content;
        engine::Log::Clear();

        SettingsStore store(Dir());
        // The file is refused as a whole: even where "save" holds a proper text beside a bad
        // "volume", its value isn't taken.
        EXPECT_EQ(store.GetString("save"), "");
        // Must stop the test on failure, because the path is dereferenced below.
        ASSERT_TRUE(store.SetAsidePath().has_value());
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "can't be read"));
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, c.reason)) << engine::Log::Entries().back().message;
        EXPECT_FALSE(world.LogContains(engine::LogType::Warning, "json.exception"));
        std::ifstream kept(*store.SetAsidePath(), std::ios::binary);
        const std::string keptContent((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        // Moved aside means byte for byte, including zero bytes and ill-formed text.
        EXPECT_EQ(keptContent, content);

        // Once the bad file is out of the way the path is free, so this same store can save
        // normally.
        store.SetString("save", "fresh");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "fresh");
    }
}

TEST_F(SettingsStoreTest, SecondUnreadableFileGetsItsOwnName) {
    std::filesystem::create_directories(Dir());
    std::ofstream(Dir() / SettingsStore::FILE_NAME) << "first bad";
    SettingsStore first(Dir());
    // The first store has already moved its file away, so this creates a new one at the same path.
    // Both are set aside by one process in quick succession, so the process id alone can't tell
    // the names apart.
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
    // Builds the name that a save by this process would use, which is why it holds getpid(). The
    // store is opened before the blocker exists, so only the save meets it.
    const std::filesystem::path blocker = Dir() / (std::string(".") + SettingsStore::FILE_NAME + ".tmp-" + std::to_string(getpid()));
    // The entry inside matters: a plain remove takes an empty directory away but fails on a filled
    // one.
    std::filesystem::create_directories(blocker / "x");
    store.SetString("save", "new");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "couldn't be written"));
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "old");
}

// A file that can't be opened reads as an empty text, so a missing file and an empty one look
// alike here.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes the wording from the standard library, since the text of a system error differs between
// platforms.
std::string Message(std::errc error) { return std::make_error_code(error).message(); }

// Whether this process is kept out of a folder without permissions; a privileged one (root, as
// in CI) is not, and a test then has to make the failure another way.
bool PermissionsAreEnforced(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch / "inner");
    ::chmod(scratch.c_str(), 0);
    struct stat info {};
    // lstat on an entry needs search permission on the folder above it, so a failure here means
    // the mode is respected. It has to be asked before the mode is given back.
    const bool enforced = ::lstat((scratch / "inner").c_str(), &info) != 0;
    ::chmod(scratch.c_str(), 0700);
    // Works for an ordinary user only because the mode was restored first; a folder without
    // permissions can't be listed or emptied.
    std::filesystem::remove_all(scratch);
    return enforced;
}

// A store that was there, written by an earlier run, and that this run can't look at or read.
struct UnlookableCase {
    const char* name;
    // Makes the fault; gives the reason the warning must carry.
    std::function<std::string(const std::filesystem::path& dir, FaultyFileSystem& files)> arrange;
    // What must still be at the store's path afterwards, as an earlier run left it.
    std::function<void(const std::filesystem::path& file)> expectUntouched;
};

// "level 3" is what StartOver saved. The new store uses no FaultyFileSystem, so it sees the real
// file without injected errors.
void ExpectRecordKept(const std::filesystem::path& file) { EXPECT_EQ(SettingsStore(file.parent_path()).GetString("save"), "level 3"); }

TEST_F(SettingsStoreTest, StoreThatCantBeLookedAtOrReadIsKeptAndNeverSavedOver) {
    const UnlookableCase cases[] = {
        {"one-shot I/O error on the existence check",
         [](const std::filesystem::path&, FaultyFileSystem& files) {
             // A failed check is not the same as a missing file. Taken for one, it would let the
             // next save replace the player's record.
             files.Fail(Call::Status, std::errc::io_error);
             return Message(std::errc::io_error);
         },
         ExpectRecordKept},
        {"I/O error while reading",
         [](const std::filesystem::path&, FaultyFileSystem& files) {
             files.Fail(Call::ReadFile, std::errc::io_error);
             // The prefix shows that the fault was met in reading the file, not in looking for it.
             return "couldn't be read: " + Message(std::errc::io_error);
         },
         ExpectRecordKept},
        {"data folder that can't be searched",
         [](const std::filesystem::path& dir, FaultyFileSystem& files) {
             // Uses real permissions where they hold and an injected error elsewhere. The probe
             // folder lies beside the store's folder, so trying it out doesn't touch the record.
             if (PermissionsAreEnforced(dir.parent_path() / "probe")) {
                 ::chmod(dir.c_str(), 0600);  // readable, not searchable
             } else {
                 files.Fail(Call::Status, std::errc::permission_denied, 1, 0);
             }
             // The same text fits both ways, since the system's own refusal is this error code
             // too.
             return Message(std::errc::permission_denied);
         },
         [](const std::filesystem::path& file) {
             ::chmod(file.parent_path().c_str(), 0700);
             // The folder must be searchable again before the record can be read, and before the
             // next case can empty it.
             ExpectRecordKept(file);
         }},
        {"dangling symbolic link",
         [](const std::filesystem::path& dir, FaultyFileSystem&) {
             std::filesystem::remove(dir / SettingsStore::FILE_NAME);
             // The target's folder doesn't exist either. A check that follows the link reports no
             // file, so the link itself has to be noticed.
             std::filesystem::create_symlink(dir / "elsewhere" / "gone.json", dir / SettingsStore::FILE_NAME);
             return std::string("symbolic link");
         },
         [](const std::filesystem::path& file) {
             EXPECT_TRUE(std::filesystem::is_symlink(file));
             // A save that went through the link would have had to create this folder.
             EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "elsewhere"));
         }},
#if !defined(__EMSCRIPTEN__)  // the browser's in-memory files have no FIFOs or devices to link to
        {"FIFO in the file's place",
         [](const std::filesystem::path& dir, FaultyFileSystem&) {
             std::filesystem::remove(dir / SettingsStore::FILE_NAME);
             // Opening a FIFO for reading normally waits for a writer, and none comes here, so the
             // file's type must be known before it is opened.
             EXPECT_EQ(::mkfifo((dir / SettingsStore::FILE_NAME).c_str(), 0600), 0);
             return std::string("it is not a regular file");
         },
         [](const std::filesystem::path& file) { EXPECT_TRUE(std::filesystem::is_fifo(file)); }},
        {"symbolic link to a device",
         [](const std::filesystem::path& dir, FaultyFileSystem&) {
             std::filesystem::remove(dir / SettingsStore::FILE_NAME);
             // The device never runs out of bytes, so reading to the end would not finish. The
             // type has to be judged by the link's target, not by the link.
             std::filesystem::create_symlink("/dev/zero", dir / SettingsStore::FILE_NAME);
             return std::string("it is not a regular file");
         },
         [](const std::filesystem::path& file) { EXPECT_EQ(std::filesystem::read_symlink(file), "/dev/zero"); }},
#endif
        {"directory in the file's place",
         [](const std::filesystem::path& dir, FaultyFileSystem&) {
             std::filesystem::remove(dir / SettingsStore::FILE_NAME);
             // The inner folder marks this directory, so the check afterwards can tell that it was
             // left alone and not emptied or replaced.
             std::filesystem::create_directories(dir / SettingsStore::FILE_NAME / "inside");
             return std::string("it is a directory");
         },
         [](const std::filesystem::path& file) { EXPECT_TRUE(std::filesystem::is_directory(file / "inside")); }},
    };
    for (const UnlookableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside a helper only leaves the helper; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(StartOver("level 3"));
        FaultyFileSystem files;
        // The fault has to be in place before the store is constructed, because opening is what
        // looks at the file and reads it.
        const std::string reason = c.arrange(Dir(), files);

        SettingsStore store(Dir(), files);
        EXPECT_EQ(store.GetString("save"), "");
        EXPECT_NE(store.UnreadableReason().find(reason), std::string::npos) << store.UnreadableReason();
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, reason));
        // Unlike a file with bad contents, this one isn't moved: the store doesn't know what it
        // holds.
        EXPECT_FALSE(store.SetAsidePath().has_value());

        // The store started out empty, so writing it now would replace "level 3" with nothing but
        // this value. Save must therefore refuse, and say so in the log.
        store.SetString("save", "level 1");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(world.LogContains(engine::LogType::Error, "aren't written"));
        c.expectUntouched(Dir() / SettingsStore::FILE_NAME);
    }
}

TEST_F(SettingsStoreTest, SymbolicLinkIsFollowedAndStaysALink) {
    const std::filesystem::path synced = world.TempDir() / "synced";
    std::filesystem::create_directories(synced);
    std::ofstream(synced / "riposte.json") << "{\"save\": \"level 3\"}";
    std::filesystem::create_directories(Dir());
    std::filesystem::create_symlink(synced / "riposte.json", Dir() / SettingsStore::FILE_NAME);

    SettingsStore store(Dir());
    EXPECT_EQ(store.GetString("save"), "level 3");
    store.SetString("save", "level 4");
    ASSERT_TRUE(store.Save());

    // A rename onto the link's own path would turn it into a regular file and leave the target at
    // "level 3". The new file has to replace the target instead.
    EXPECT_TRUE(std::filesystem::is_symlink(Dir() / SettingsStore::FILE_NAME));
    EXPECT_NE(ReadWhole(synced / "riposte.json").find("level 4"), std::string::npos);
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), "level 4");
}

TEST_F(SettingsStoreTest, UnparseableFileWarningGivesTheParsersReasonAndPosition) {
    struct Case {
        const char* name;
        std::string content;
        // Each fragment is looked for separately, so the words between them in the message are
        // free to change.
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"truncated", "{\"save\": \"abc", {"line 1, column 14", "missing closing quote", "(byte 14)"}},
        {"broken on a later line", "{\n  \"a\": \"1\",\n  \"b\" 2\n}", {"line 3,", "expected ':'", "(byte 21)"}},
        {"invalid UTF-8", "{\"save\": \"\xff\"}", {"line 1, column 11", "ill-formed UTF-8"}},
        {"empty", "", {"line 1, column 1", "unexpected end of input"}},
        {"not an object", "[1, 2]", {"a JSON array, not an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        std::ofstream(Dir() / SettingsStore::FILE_NAME, std::ios::binary) << c.content;
        engine::Log::Clear();

        SettingsStore store(Dir());
        // Holds for the empty file as well: it counts as unreadable, not as a store without
        // values.
        ASSERT_TRUE(store.SetAsidePath().has_value());
        for (const std::string& fragment : c.fragments) {
            EXPECT_TRUE(world.LogContains(engine::LogType::Warning, fragment)) << fragment << "\n" << engine::Log::Entries().back().message;
        }
    }
}

// Faults of the disk during a save: only a write known to be durable counts as saved.
TEST_F(SettingsStoreTest, InjectedWriteFaultsAreReportedAndLeaveAWholeStore) {
    // Saved: the new file is in place and known to be durable. InPlaceNotDurable: the rename went
    // through but the folder wasn't synced, so the new value can be read and Save still reports
    // failure. OldKept: the save failed before the rename took effect.
    enum class Expect { Saved, InPlaceNotDurable, OldKept };
    struct Case {
        const char* name;
        Call call;
        // Which call of that kind fails, counted from 1: Sync 1 is the file's sync and Sync 2 the
        // folder's.
        int nth;
        Expect expect;
        const char* fragment;
    };
    // The save's calls in order: open the temporary file, write, sync it, close it, rename it,
    // open the folder, sync the folder (the second sync), close the folder.
    const Case cases[] = {
        {"temporary file can't be created", Call::OpenForWriting, 1, Expect::OldKept, "couldn't create"},
        {"write fails", Call::Write, 1, Expect::OldKept, "couldn't write"},
        {"file sync fails", Call::Sync, 1, Expect::OldKept, "couldn't flush"},
        {"close fails", Call::Close, 1, Expect::OldKept, "couldn't close"},
        {"rename fails", Call::Rename, 1, Expect::OldKept, "couldn't rename over"},
        {"folder can't be opened", Call::OpenDirectory, 1, Expect::InPlaceNotDurable, "couldn't open the directory"},
        {"folder sync fails", Call::Sync, 2, Expect::InPlaceNotDurable, "couldn't flush the directory"},
        {"folder close fails after its sync", Call::Close, 2, Expect::Saved, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartOver("old"));
        FaultyFileSystem files;
        SettingsStore store(Dir(), files);
        // Armed after the store has opened, so the fault hits the save and not the reading. The
        // store was given `files` earlier and still meets the fault, so it works on this very
        // object, which must outlive it.
        files.Fail(c.call, std::errc::io_error, c.nth);
        store.SetString("save", "new");
        const bool saved = store.Save();

        EXPECT_EQ(saved, c.expect == Expect::Saved);
        // Follows the result of Save, not the file: after a failed folder sync the new value is
        // readable there, yet it doesn't count as on disk.
        EXPECT_EQ(store.IsOnDisk("save"), c.expect == Expect::Saved);
        // Read without injected faults, this shows that the file is whole in every case and which
        // of the two values it holds.
        EXPECT_EQ(SettingsStore(Dir()).GetString("save"), c.expect == Expect::OldKept ? "old" : "new");
        if (c.expect != Expect::Saved) {
            EXPECT_TRUE(world.LogContains(engine::LogType::Error, c.fragment));
            EXPECT_TRUE(world.LogContains(engine::LogType::Error, Message(std::errc::io_error)));
        }
        if (c.expect == Expect::InPlaceNotDurable) {
            EXPECT_TRUE(world.LogContains(engine::LogType::Error, "in place") &&
                        world.LogContains(engine::LogType::Error, "not known to be durable"));
        }
        // A completed rename leaves nothing under the temporary name. Where the save stopped
        // earlier, the unfinished file must have been removed.
        EXPECT_FALSE(std::filesystem::exists(Dir() / AtomicFile::TemporaryName(Dir() / SettingsStore::FILE_NAME, getpid())));
    }
}

TEST_F(SettingsStoreTest, ShortWritesStillWriteTheWholeStore) {
    FaultyFileSystem files;
    // Each write takes at most 7 bytes, so the writer has to go on with the rest until all is out.
    // The value alone needs 143 writes (1000 / 7, rounded up), well above the 100 checked below.
    files.LimitWrites(7);
    SettingsStore store(Dir(), files);
    const std::string value(1000, 'v');
    store.SetString("save", value);
    ASSERT_TRUE(store.Save());
    EXPECT_GT(files.Calls(Call::Write), 100);
    EXPECT_EQ(SettingsStore(Dir()).GetString("save"), value);
}

TEST(SettingsDirectoryTest, FollowsTheUsersDataDirectory) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards `saved` only tells whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), std::filesystem::path("/tmp/xdg-test/riposte"));
    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    // rfind with start 0 gives 0 only for a text that begins with the word, so this says that a
    // relative path isn't used.
    EXPECT_NE(SettingsStore::DefaultDirectory().string().rfind("relative", 0), 0u);
    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was unset is removed again, not left empty.
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
