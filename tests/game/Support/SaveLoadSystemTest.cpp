/*
 * Checks the save system across launches: what it reads when its scene loads, what it writes, and
 * what becomes of a stored text it can't read. SaveFixture keeps one TestWorld and its directory,
 * and imitates a new launch by replacing the settings store and loading the scene again, so state
 * passes between launches only through the disk. The tests look at three places, which can differ:
 * the record in memory, the current store and the files. FaultyFileSystem supplies disk errors,
 * and a forked child that exits in the middle of a write stands for a crash.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Support/SLS/BinarySerializer.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/SettingsStore.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/BinaryGraphWriter.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/ObjectGraph.h"
#include "support/EventListen.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"
#include "support/PlatformSkips.h"

namespace {

using Support::SLS::BinarySerializer;
using Support::SLS::SaveLoadSystem;
using testing_support::ReadRecordOnDisk;
using testing_support::SaveText;

// Binary mode on both reading and writing keeps line ends as they are, so kept texts can be
// compared byte for byte.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// One level scene holding the save store. Relaunch() reads the settings from disk with a new
// store, as the next launch does, and loads the scene anew.
class SaveFixture : public testing::Test {
protected:
    SaveFixture() {
        // The scene is registered once, at index 0, and its function runs at each load, so each
        // Launch() creates a new SaveLoadSystem.
        world.Engine().Scenes().Add("Level", [](engine::Scene& scene) { scene.CreateObject("Managers").AddComponent<SaveLoadSystem>(); });
    }

    // The returned reference belongs to the loaded scene and must not be used after the next
    // launch. The load is checked with EXPECT because ASSERT needs a function that returns void.
    SaveLoadSystem& Launch() {
        EXPECT_TRUE(world.Engine().LoadSceneNow(0));
        return *SaveLoadSystem::Instance();
    }
    SaveLoadSystem& Relaunch() { return RelaunchOn(engine::LocalFileSystem::Instance()); }
    // The next launch, on a disk whose faults `files` decides.
    SaveLoadSystem& RelaunchOn(engine::IFileSystem& files) {
        // Replaces the engine's store, so a reference obtained from Settings() before this is no
        // longer valid. The file system passed in is used by the new store and has to outlive it.
        world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir(), files));
        return Launch();
    }
    // Asks the engine anew on each call, since a relaunch swaps the store behind it.
    engine::SettingsStore& Settings() { return world.Engine().Settings(); }
    std::filesystem::path SettingsFile() { return world.TempDir() / engine::SettingsStore::FILE_NAME; }
    // What the next launch finds under `key` on disk.
    std::string OnDisk(const std::string& key) { return engine::SettingsStore(world.TempDir()).GetString(key); }

    // Before the world: the engine's store uses it until the world is gone.
    testing_support::FaultyFileSystem faultyFiles;
    testing_support::TestWorld world;
};

TEST_F(SaveFixture, NoEntryGivesAFreshRecordAndWritesNothing) {
    SaveLoadSystem& save = Launch();
    EXPECT_EQ(save.SaveData().CurrentLevelNumber().Value(), 0);
    EXPECT_EQ(save.SaveData().AimSensitivity().Value(), 5.0f);
    // Looks at both the store in memory and the file, because a default record put in the store
    // without being saved would show only in the first.
    EXPECT_FALSE(Settings().HasKey("save"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SaveFixture, RecordRoundTripsThroughTheStoreOnDiskWithoutSubscribers) {
    SaveLoadSystem& save = Launch();
    int heard = 0;
    testing_support::Listen(save.SaveData().AimSensitivity().OnValueChanged, &heard, [&heard](float) { ++heard; });
    save.SaveData().CurrentLevelNumber().SetValue(3);
    save.SaveData().AimSensitivity().SetValue(7.5f);
    // Only the sensitivity is listened to, so setting the level before it adds nothing to the
    // count.
    EXPECT_EQ(heard, 1);
    std::vector<std::pair<int, float>> written;
    // Copies the values while the event is running, which shows that the listener is given the
    // record as saved. The list also shows that one save raises the event once.
    testing_support::Listen(save.OnSaveWritten, &written, [&written](const Support::SLS::SaveData& record) {
        written.emplace_back(record.CurrentLevelNumber().Value(), record.AimSensitivity().Value());
    });
    ASSERT_TRUE(save.PerformSave());
    EXPECT_EQ(written, (std::vector<std::pair<int, float>>{{3, 7.5f}}));

    SaveLoadSystem& next = Relaunch();
    ASSERT_NE(&next, &save);
    EXPECT_EQ(next.SaveData().CurrentLevelNumber().Value(), 3);
    EXPECT_EQ(next.SaveData().AimSensitivity().Value(), 7.5f);
    EXPECT_EQ(next.SaveData().CurrentLevelNumber().OnValueChanged.SubscriberCount(), 0u);
    EXPECT_EQ(next.SaveData().AimSensitivity().OnValueChanged.SubscriberCount(), 0u);
}

TEST_F(SaveFixture, ClearedEntryGivesAFreshRecordOnlyFromTheNextLoad) {
    SaveLoadSystem& save = Launch();
    save.SaveData().CurrentLevelNumber().SetValue(3);
    ASSERT_TRUE(save.PerformSave());
    ASSERT_TRUE(save.ClearSaveData());

    // Clearing changes the store and not the record in memory, so a later PerformSave in the same
    // session would write level 3 again.
    EXPECT_EQ(save.SaveData().CurrentLevelNumber().Value(), 3);
    EXPECT_TRUE(engine::SettingsStore(world.TempDir()).HasKey("save"));
    EXPECT_EQ(OnDisk("save"), "");

    SaveLoadSystem& next = Relaunch();
    EXPECT_EQ(next.SaveData().CurrentLevelNumber().Value(), 0);
    EXPECT_EQ(next.SaveData().AimSensitivity().Value(), 5.0f);
}

TEST_F(SaveFixture, SerializerFailureGoesToTheCallerAndLeavesTheEntry) {
    SaveLoadSystem& save = Launch();
    save.SaveData().CurrentLevelNumber().SetValue(2);
    ASSERT_TRUE(save.PerformSave());
    // Taken after a good save, so the checks below can show that a refused record replaces neither
    // the entry in memory nor the one on disk.
    const std::string stored = Settings().GetString("save");

    save.SaveData().CurrentLevelNumber().SetValue(-5);  // no play makes this; the writer refuses it
    EXPECT_THROW(save.PerformSave(), engine::FormatError);
    EXPECT_EQ(Settings().GetString("save"), stored);
    EXPECT_EQ(OnDisk("save"), stored);
}

TEST_F(SaveFixture, FailedDiskWriteIsReportedNotTakenAsSaved) {
    // A plain file stands where the store expects its directory, so a settings file can't be
    // created below it and the write fails.
    const std::filesystem::path blocker = world.TempDir() / "not-a-directory";
    WriteFile(blocker, "x");
    world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(blocker));
    SaveLoadSystem& save = Launch();
    int written = 0;
    testing_support::Listen(save.OnSaveWritten, &written, [&written](const Support::SLS::SaveData&) { ++written; });
    // A failed disk write is reported by the return value and the log, unlike a record the
    // serializer refuses, which throws.
    EXPECT_FALSE(save.PerformSave());
    EXPECT_TRUE(world.LogContains(engine::LogType::Error, "couldn't be written"));
    EXPECT_EQ(written, 0) << "a write that failed is not told as written";
}

// ---- Stored texts that can't be read: the player's text is kept, the game goes on fresh.

engine::ObjectGraph RecordGraph(const std::string& recordClass, engine::GraphValue level, engine::GraphValue sensitivity) {
    // Takes the class name of the root as well, so a graph can be sound in form and still not be a
    // save record. The references 1 and 2 rely on the holders being added in this order after the
    // root.
    engine::ObjectGraph graph;
    graph.Add(std::move(
        engine::GraphObject(recordClass).Add("CurrentLevelNumber", engine::ObjectRef{1}).Add("AimSensitivity", engine::ObjectRef{2})));
    graph.Add(std::move(engine::GraphObject("Support.SLS.SaveDataHolder<int32>").Add("_value", level)));
    graph.Add(std::move(engine::GraphObject("Support.SLS.SaveDataHolder<float32>").Add("_value", sensitivity)));
    return graph;
}

std::string TextOf(const engine::ObjectGraph& graph) { return engine::Base64::Encode(engine::BinaryGraphWriter::Write(graph)); }

std::string TextOfBytes(const std::vector<std::uint8_t>& bytes) { return engine::Base64::Encode(bytes); }

// Cuts the decoded bytes and encodes them again instead of cutting the text, so the Base64 stays
// valid and the graph is what ends too early.
std::string TruncatedRecordText() {
    std::vector<std::uint8_t> bytes = engine::Base64::Decode(SaveText(3, 7.5f));
    bytes.resize(bytes.size() / 2);
    return TextOfBytes(bytes);
}

std::string WithLineBreak(std::string text) {
    text.insert(text.size() / 2, "\n");
    return text;
}

// GoogleTest finds PrintTo through the type and shows the case's name in its output instead of a
// dump of the struct's bytes.
struct UnreadableCase {
    friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::string text;
};

class UnreadableEntry : public SaveFixture, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableEntry, IsKeptAsideAndTheGameGoesOnWithAFreshRecord) {
    const std::string text = GetParam().text;
    // Why the text can't be read, in the serializer's words: the warning must carry it.
    std::string reason;
    // Runs the serializer on the text alone first, which gives the exact reason to look for in the
    // log. FAIL() leaves the test, so a case that turns out to be readable doesn't go on with an
    // empty reason.
    try {
        BinarySerializer().DeserializeData(text);
        FAIL() << "the case's text is readable";
    } catch (const engine::FormatError& e) {
        reason = e.what();
    }
    // Puts the bad text on disk through the current store; Relaunch() then reads it with a new
    // one, as if an earlier run had left it there.
    Settings().SetString("save", text);
    ASSERT_TRUE(Settings().Save());

    SaveLoadSystem& save = Relaunch();
    EXPECT_EQ(save.SaveData().CurrentLevelNumber().Value(), 0);
    EXPECT_EQ(save.SaveData().AimSensitivity().Value(), 5.0f);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "can't be read (" + reason + ")"));
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "save.unreadable"));
    // On disk already, before any save of the game: a crash now loses nothing.
    EXPECT_EQ(OnDisk("save.unreadable"), text);
    // The original entry stays as it was until the game saves, so until then the text is on disk
    // under both keys.
    EXPECT_EQ(OnDisk("save"), text);

    // Playing on writes a readable record; the copy stays.
    save.SaveData().CurrentLevelNumber().SetValue(1);
    ASSERT_TRUE(save.PerformSave());
    EXPECT_EQ(ReadRecordOnDisk(world.TempDir())->level, 1);
    EXPECT_EQ(OnDisk("save.unreadable"), text);
}

// The texts fail at different steps: decoding Base64, reading the graph, matching the class,
// matching a member's type and checking the value. The case names become part of the test names,
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableEntry,
    testing::Values(UnreadableCase{"NotBase64", "this is not a saved record!"},
                    UnreadableCase{"Base64WithALineBreak", WithLineBreak(SaveText(3, 7.5f))},
                    UnreadableCase{"Base64OfPlainText", TextOfBytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'})},
                    UnreadableCase{"TruncatedGraph", TruncatedRecordText()},
                    UnreadableCase{"GraphOfAnotherClass", TextOf(RecordGraph("Support.SLS.Settings", 3, 7.5f))},
                    UnreadableCase{"LevelOfAnotherType", TextOf(RecordGraph("Support.SLS.SaveData", 3.0f, 7.5f))},
                    UnreadableCase{"NegativeLevel", TextOf(RecordGraph("Support.SLS.SaveData", -1, 7.5f))},
                    UnreadableCase{"SensitivityNotANumber",
                                   TextOf(RecordGraph("Support.SLS.SaveData", 3, std::numeric_limits<float>::quiet_NaN()))}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, EachDifferentUnreadableTextIsKeptOnce) {
    Settings().SetString("save", "first bad text");
    ASSERT_TRUE(Settings().Save());
    Relaunch();
    // No save of the game happens in between, so the entry changes only here. The second launch
    // therefore finds a text that differs from the kept one and needs a key of its own.
    Settings().SetString("save", "second bad text");
    ASSERT_TRUE(Settings().Save());
    Relaunch();
    Relaunch();  // the same text again is not copied a second time

    EXPECT_EQ(OnDisk("save.unreadable"), "first bad text");
    EXPECT_EQ(OnDisk("save.unreadable.2"), "second bad text");
    EXPECT_FALSE(engine::SettingsStore(world.TempDir()).HasKey("save.unreadable.3"));
}

TEST_F(SaveFixture, StoreThatCantBeLookedAtKeepsThePlayersRecord) {
    SaveLoadSystem& first = Launch();
    first.SaveData().CurrentLevelNumber().SetValue(3);
    ASSERT_TRUE(first.PerformSave());

    // One I/O error on the existence check: the game can't know the record, so it plays on a
    // fresh one but must not save over the file.
    faultyFiles.Fail(testing_support::FaultyFileSystem::Call::Status, std::errc::io_error);
    SaveLoadSystem& save = RelaunchOn(faultyFiles);
    EXPECT_EQ(save.SaveData().CurrentLevelNumber().Value(), 0);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "can't be read"));
    save.SaveData().CurrentLevelNumber().SetValue(1);
    // The save is refused although level 1 is a valid record, because the store could not find out
    // what it would overwrite. The launch after it, on the ordinary file system, still reads level
    // 3.
    EXPECT_FALSE(save.PerformSave());

    EXPECT_EQ(Relaunch().SaveData().CurrentLevelNumber().Value(), 3);
}

// Files beside the store that keep a large unreadable text.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& dir) {
    // The order of directory entries is unspecified, so callers either expect a single file or
    // sort what they read.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(SaveLoadSystem::UNREADABLE_FILE_PREFIX)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST_F(SaveFixture, LargeUnreadableTextIsKeptInAFileOfItsOwnOnce) {
    // One character more than the longest text kept as a store entry, so it has to go to a file.
    // The exclamation mark is not in the Base64 alphabet, which makes the text unreadable at any
    // length.
    const std::string text(SaveLoadSystem::MAX_UNREADABLE_ENTRY_LENGTH + 1, '!');
    Settings().SetString("save", text);
    ASSERT_TRUE(Settings().Save());

    Relaunch();
    SaveLoadSystem& save = Relaunch();  // the same text found again is recognised
    std::vector<std::filesystem::path> kept = KeptFiles(world.TempDir());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), text);
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "was kept in the file '" + kept[0].string() + "'"));
    EXPECT_FALSE(engine::SettingsStore(world.TempDir()).HasKey("save.unreadable"));
    // The settings file holds the text once, under "save", not a second copy.
    EXPECT_LT(std::filesystem::file_size(SettingsFile()), text.size() + 1024);

    save.SaveData().CurrentLevelNumber().SetValue(1);
    ASSERT_TRUE(save.PerformSave());
    // The save replaces the long text under the save key with a short record, so the settings file
    // shrinks, and from then on the separate file is the only place that holds the text.
    EXPECT_LT(std::filesystem::file_size(SettingsFile()), 1024u);
    EXPECT_EQ(ReadFile(kept[0]), text);
}

TEST_F(SaveFixture, UnreadableTextsBeyondTheStoresRoomGoToFilesAndNoneIsLost) {
    std::vector<std::string> texts;
    // Makes two texts more than the store keeps. Each one is saved and then met by a launch of its
    // own, so the first ones fill the entries and the last two have to go to files.
    for (int i = 0; i < SaveLoadSystem::MAX_UNREADABLE_ENTRIES + 2; ++i) {
        texts.push_back("bad text " + std::to_string(i));
        Settings().SetString("save", texts.back());
        ASSERT_TRUE(Settings().Save());
        Relaunch();
    }
    engine::SettingsStore onDisk(world.TempDir());
    std::vector<std::string> found;
    for (int n = 1; n <= SaveLoadSystem::MAX_UNREADABLE_ENTRIES; ++n) {
        // The first key carries no number and the second ends in .2, so there is no key ending in
        // .1.
        const std::string key = n == 1 ? "save.unreadable" : "save.unreadable." + std::to_string(n);
        EXPECT_TRUE(onDisk.HasKey(key)) << key;
        found.push_back(onDisk.GetString(key));
    }
    EXPECT_FALSE(onDisk.HasKey("save.unreadable." + std::to_string(SaveLoadSystem::MAX_UNREADABLE_ENTRIES + 1)));
    for (const auto& file : KeptFiles(world.TempDir())) found.push_back(ReadFile(file));
    // Sorting makes the result independent of directory order. The list of texts is compared as it
    // was made, which is sorted only while the indexes have one digit: "bad text 10" would come
    // before "bad text 2".
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, texts);
}

// A second load of the scene in the same process finds the copy the first one made in memory.
TEST_F(SaveFixture, SecondLoadSaysWhetherTheUnreadableCopyIsOnDisk) {
    struct Case {
        const char* name;
        int failedWrites;  // of the settings file, from the first load on (0: every one)
        bool onDiskAfterSecondLoad;
    };
    // In the first case no write succeeds, so the copy exists only in memory. In the second only
    // the first write fails, and the second load can bring the copy to disk.
    const Case cases[] = {{"disk still failing", 0, false}, {"disk back by the second load", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one directory, so the file left by the first has to go or its kept copy
        // would be found in the second.
        std::filesystem::remove(SettingsFile());
        testing_support::FaultyFileSystem files;
        world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir()));
        Settings().SetString("save", "bad text");
        ASSERT_TRUE(Settings().Save());
        // The bad text was written through a store without faults; only now does the faulty file
        // system take over, so the failures concern the copy and not the setup.
        world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir(), files));
        files.Fail(testing_support::FaultyFileSystem::Call::OpenForWriting, std::errc::read_only_file_system, 1, c.failedWrites);

        // Launch() and not Relaunch(), here and below, because the store must stay the same: the
        // copy made in memory by the first load is what the second one has to find.
        Launch();
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "not known to be on disk"));
        // Drops the warnings of the first load, so the checks that follow see only what the second
        // one says.
        engine::Log::Clear();
        Launch();
        // The warning must disappear exactly when the copy has reached the disk, so the player is
        // neither alarmed nor reassured wrongly.
        EXPECT_EQ(world.LogContains(engine::LogType::Warning, "not known to be on disk"), !c.onDiskAfterSecondLoad);
        EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "was kept under \"save.unreadable\""));
        EXPECT_EQ(OnDisk("save.unreadable"), c.onDiskAfterSecondLoad ? "bad text" : "");
        EXPECT_EQ(OnDisk("save"), "bad text");
        world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(world.TempDir()));  // before `files` goes
    }
}

TEST_F(SaveFixture, UnparseableSettingsFileIsSetAsideAndTheRecordStartsFresh) {
    // The broken file contains a perfectly good record text. The level is still expected to be 0,
    // since no part of a file that can't be parsed is used.
    const std::string garbage = "{\"save\": \"" + SaveText(4, 6.0f) + "\", oops";
    WriteFile(SettingsFile(), garbage);

    SaveLoadSystem& save = Relaunch();
    EXPECT_EQ(save.SaveData().CurrentLevelNumber().Value(), 0);
    EXPECT_EQ(save.SaveData().AimSensitivity().Value(), 5.0f);
    ASSERT_TRUE(Settings().SetAsidePath().has_value());
    const std::filesystem::path setAside = *Settings().SetAsidePath();
    EXPECT_NE(setAside, SettingsFile());
    // The file is kept whole under another name, so the record text inside it is not lost.
    EXPECT_EQ(ReadFile(setAside), garbage);

    // The first save writes a new file beside it; the set-aside file is left as it was.
    save.SaveData().CurrentLevelNumber().SetValue(1);
    ASSERT_TRUE(save.PerformSave());
    EXPECT_EQ(ReadRecordOnDisk(world.TempDir())->level, 1);
    EXPECT_EQ(ReadFile(setAside), garbage);
}

// ---- A crash at any moment of a save: the old record or the new one, never a mix.

struct CrashCase {
    friend void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    // The point of the write at which the process ends. The expected level is the old one for a
    // stage before the rename and the new one after it.
    engine::AtomicFile::Stage stage;
    int expectedLevel;
};

class CrashDuringSave : public SaveFixture, public testing::WithParamInterface<CrashCase> {};

constexpr int OLD_LEVEL = 3;
constexpr int NEW_LEVEL = 4;
// An exit status other than 0, so the parent can tell a child that stopped at the stage from one
// that completed the save.
constexpr int CRASHED = 42;

TEST_P(CrashDuringSave, LeavesAWholeRecordOnDisk) {
    RIPOSTE_SKIP_WITHOUT_PROCESSES();
    SaveLoadSystem& save = Launch();
    save.SaveData().CurrentLevelNumber().SetValue(OLD_LEVEL);
    // The old record has to be on disk completely before the fork, since it is what an interrupted
    // save must leave behind.
    ASSERT_TRUE(save.PerformSave());
    save.SaveData().CurrentLevelNumber().SetValue(NEW_LEVEL);

    const engine::AtomicFile::Stage stage = GetParam().stage;
    // The child gets its own copy of memory but works on the same directory. The hook is therefore
    // set only in the child, while the files it leaves are the ones the parent examines.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child ends abruptly at the stage, as a crash or a power cut would.
        engine::AtomicFile::SetStageHookForTests([stage](engine::AtomicFile::Stage s) {
            // _exit runs no destructors and no exit handlers, so nothing tidies up after the write
            // and the files stay as they were at that stage.
            if (s == stage) _exit(CRASHED);
        });
        save.PerformSave();
        // Reached only if the stage never came up. The status 0 then fails the parent's check, so
        // a stage that is no longer reported can't pass unnoticed.
        _exit(0);
    }
    int status = 0;
    // Waits for the child to end before looking at the disk; reading earlier could catch the save
    // at some other stage.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), CRASHED);

    // A new store reads the file as the next launch would. A half-written settings file would be
    // set aside as unparseable, and the path would then have a value.
    engine::SettingsStore next(world.TempDir());
    EXPECT_FALSE(next.SetAsidePath().has_value()) << "the settings file was left unparseable";
    const auto record = ReadRecordOnDisk(world.TempDir());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->level, GetParam().expectedLevel);
}

// Up to and including Synced the new content is only in the temporary file, so level 3 is still
// found. The rename puts it in place in one step, and from Renamed on level 4 is found.
INSTANTIATE_TEST_SUITE_P(Stages, CrashDuringSave,
                         testing::Values(CrashCase{"TemporaryOpened", engine::AtomicFile::Stage::TemporaryOpened, OLD_LEVEL},
                                         CrashCase{"HalfWritten", engine::AtomicFile::Stage::HalfWritten, OLD_LEVEL},
                                         CrashCase{"Written", engine::AtomicFile::Stage::Written, OLD_LEVEL},
                                         CrashCase{"Synced", engine::AtomicFile::Stage::Synced, OLD_LEVEL},
                                         CrashCase{"Renamed", engine::AtomicFile::Stage::Renamed, NEW_LEVEL}),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

}  // namespace
