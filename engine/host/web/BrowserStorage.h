#pragma once
// The browser's persistent storage (IndexedDB) behind one folder of the in-memory file system.
// BrowserStorage.js mounts the folder and reads it back before the program starts, so the first
// frame sees what an earlier visit saved. Writes land in memory; Persist copies the folder out.
#include <filesystem>
#include <string>

namespace engine::web {

class BrowserStorage {
public:
    static constexpr const char* FOLDER = "/data";

    // Why the stored files couldn't be read back at start; empty when they were. Then nothing
    // is copied out over them: what an earlier visit stored is kept.
    static std::string LoadError();
    // Copies the folder to the browser's storage; asked again while a copy runs, one more copy
    // follows it. A copy that fails is logged as an error when the browser says so.
    static void Persist();
};

}  // namespace engine::web
