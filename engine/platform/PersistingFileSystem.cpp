/*
 * Forwards both kinds of rename to the wrapped file system and reports the successful ones,
 * handing the result code back unchanged.
 */
#include "engine/platform/PersistingFileSystem.h"

namespace engine {

std::error_code PersistingFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Announced(_files.Rename(from, to), to);
}

std::error_code PersistingFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Announced(_files.RenameNoReplace(from, to), to);
}

std::error_code PersistingFileSystem::Announced(std::error_code error, const std::filesystem::path& to) {
    // The callback may be empty, and calling an empty std::function would throw.
    if (!error && _replaced) _replaced(to);
    return error;
}

}  // namespace engine
