#pragma once
// Owns the save record of the running scene and moves it to and from the settings store: read
// once on creation, written only when asked.
#include <memory>
#include <string>
#include <utility>

#include "Support/MonoSingleton.h"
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

    SaveLoadSystem();
    ~SaveLoadSystem() override;

    // The record; the same object for the life of this component.
    ::Support::SLS::SaveData& SaveData() { return *_saveData; }

    // Writes the record under "save" and the store to disk. A serializer failure goes on to the
    // caller, with the entry unchanged. False when the disk write failed (the store logged why);
    // the entry is then changed in memory only.
    bool PerformSave();
    // Empties the entry and writes the store to disk; the record in memory keeps its values.
    bool ClearSaveData();

protected:
    void OnCreate() override;

private:
    // Copies `text` to a key of its own and writes the store to disk; gives the key.
    // Copies an unreadable stored text aside; returns where, and whether the copy reached the disk.
    std::pair<std::string, bool> KeepUnreadableEntry(const std::string& text);

    std::unique_ptr<::Support::SLS::SaveData> _saveData;
    std::unique_ptr<ISaveDataSerializer> _saveDataSerializer;
};

}  // namespace Support::SLS
