/*
 * Renames through the wrapped file system and, if that succeeded, passes the target path to the
 * callback.
 */
#include "engine/platform/PersistingFileSystem.h"

namespace engine {

std::error_code PersistingFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::error_code error = _files.Rename(from, to);
    if (!error && _replaced) _replaced(to);
    return error;
}

}  // namespace engine
