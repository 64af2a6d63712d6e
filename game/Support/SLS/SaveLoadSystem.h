#pragma once
// Owns the save record of the running scene and moves it to and from the settings store: read
// once on creation, written only when asked.
#include <cstddef>
#include <memory>
#include <string>

#include "Support/MonoSingleton.h"
#include "engine/core/Event.h"
#include "Support/SLS/ISaveDataSerializer.h"
#include "Support/SLS/SaveData.h"

namespace Support::SLS {

class SaveLoadSystem : public MonoSingleton<SaveLoadSystem> {
public:
    // The whole saved state is this one entry; empty text stands for no record.
    static constexpr const char* SAVE_KEY = "save";
    // Where an entry that can't be read is kept, so that nothing the player had is lost before
    // someone can look at it. A second, different unreadable text goes to "save.unreadable.2", ...
    static constexpr const char* UNREADABLE_KEY = "save.unreadable";
    // Bounds on the copies in the store, so that it can't grow without end: at most this many
    // entries, each at most this long (a real record is a few hundred characters). A text
    // beyond them is kept in a file of its own beside the store, named after its content.
    static constexpr int MAX_UNREADABLE_ENTRIES = 3;
    static constexpr std::size_t MAX_UNREADABLE_ENTRY_LENGTH = 64 * 1024;
    static constexpr const char* UNREADABLE_FILE_PREFIX = "save.unreadable-";

    SaveLoadSystem();
    ~SaveLoadSystem() override;

    // The record; the same object for the life of this component.
    ::Support::SLS::SaveData& SaveData() { return *_saveData; }

    // The record reached the disk (PerformSave succeeded); the record as written.
    engine::Event<SaveLoadSystem, const ::Support::SLS::SaveData&> OnSaveWritten;

    // Writes the record under "save" and the store to disk. A serializer failure goes on to the
    // caller, with the entry unchanged. False when the disk write failed or isn't known to be
    // durable (the store logged why); the entry is then changed in memory, not surely on disk.
    bool PerformSave();
    // Empties the entry and writes the store to disk; the record in memory keeps its values.
    bool ClearSaveData();

protected:
    void OnCreate() override;

private:
    // Copies an unreadable stored text aside; gives the end of the warning: where the copy is,
    // and whether it is known to be on disk.
    std::string KeepUnreadableEntry(const std::string& text);

    std::unique_ptr<::Support::SLS::SaveData> _saveData;
    std::unique_ptr<ISaveDataSerializer> _saveDataSerializer;
};

}  // namespace Support::SLS
