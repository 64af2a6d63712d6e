// A power cut after any call of a save, on a disk that keeps only what was flushed (and perhaps
// some of what was not): the next launch finds the record from before the save or the one it
// wrote, never nothing in place of a record or an unreadable one, and the new one once the save
// said it was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Support/SLS/BinarySerializer.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "support/PowerCutFileSystem.h"
#include "support/SaveRecordHelpers.h"
#include "support/TestWorld.h"

namespace {

using Support::SLS::SaveLoadSystem;
using testing_support::PowerCutFileSystem;
using testing_support::StoredRecord;

// The data folder lies two folders below one that is there: a first save makes both.
const std::filesystem::path DATA = std::filesystem::path("riposte") / "data";

bool Same(const std::optional<StoredRecord>& a, const std::optional<StoredRecord>& b) {
    if (!a || !b) return !a && !b;
    return a->level == b->level && a->sensitivity == b->sensitivity;
}

std::string Text(const std::optional<StoredRecord>& record) {
    return record ? "level " + std::to_string(record->level) + ", sensitivity " + std::to_string(record->sensitivity) : "no record";
}

// What the next launch reads from a disk left as `state`; a failure when it is not a whole store.
std::optional<StoredRecord> NextLaunchReads(const PowerCutFileSystem::DiskState& state, const std::filesystem::path& scratch) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    PowerCutFileSystem::Materialize(state, scratch);
    engine::SettingsStore store(scratch / DATA);
    EXPECT_FALSE(store.SetAsidePath().has_value()) << "an unreadable settings file";
    EXPECT_EQ(store.UnreadableReason(), "");
    const std::string text = store.GetString(SaveLoadSystem::SAVE_KEY);
    if (text.empty()) return std::nullopt;
    try {
        const auto data = Support::SLS::BinarySerializer().DeserializeData(text);
        return StoredRecord{data->CurrentLevelNumber().Value(), data->AimSensitivity().Value()};
    } catch (const std::exception& e) {
        ADD_FAILURE() << "an unreadable record: " << e.what();
        return std::nullopt;
    }
}

TEST(SavePowerCutTest, EveryCutOfAFirstSaveAndOfASaveOverARecordLeavesTheOldOrTheNewRecord) {
    testing_support::TestWorld world;
    const std::filesystem::path disk = world.TempDir() / "disk";
    PowerCutFileSystem files(disk);
    world.Engine().Scenes().Add("Level", [](engine::Scene& scene) { scene.CreateObject("Managers").AddComponent<SaveLoadSystem>(); });
    world.Engine().SetSettings(std::make_unique<engine::SettingsStore>(disk / DATA, files));
    ASSERT_TRUE(world.Engine().LoadSceneNow(0));
    SaveLoadSystem& save = *SaveLoadSystem::Instance();

    struct Save {
        const char* name;
        std::optional<StoredRecord> before;
        StoredRecord after;
    };
    const Save saves[] = {
        {"first save", std::nullopt, {3, 7.5f}},
        {"save over a record", StoredRecord{3, 7.5f}, {4, 2.0f}},
    };
    std::size_t statesTried = 0;
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        // The cut just before the save's first call is the last one of what came before.
        const std::size_t first = files.Cuts().size() - 1;
        save.SaveData().CurrentLevelNumber().SetValue(s.after.level);
        save.SaveData().AimSensitivity().SetValue(s.after.sensitivity);
        ASSERT_TRUE(save.PerformSave());
        const std::size_t last = files.Cuts().size() - 1;  // after the save's last call: it said saved
        ASSERT_GT(last, first);

        for (std::size_t cut = first; cut <= last; ++cut) {
            for (const PowerCutFileSystem::DiskState& state : files.Cuts()[cut].states) {
                SCOPED_TRACE("power cut after " + (files.Cuts()[cut].after.empty() ? "nothing" : files.Cuts()[cut].after) + ", leaving:\n" +
                             PowerCutFileSystem::Describe(state));
                const std::optional<StoredRecord> found = NextLaunchReads(state, world.TempDir() / "after-cut");
                ++statesTried;
                if (cut == last) {
                    EXPECT_TRUE(Same(found, s.after)) << Text(found) << " once the save said it was saved";
                } else {
                    EXPECT_TRUE(Same(found, s.before) || Same(found, s.after)) << Text(found);
                }
            }
        }
    }
    RecordProperty("cuts", static_cast<int>(files.Cuts().size()));
    RecordProperty("statesTried", static_cast<int>(statesTried));
}

}  // namespace
