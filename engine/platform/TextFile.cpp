/*
 * Reads a file through the shared LocalFileSystem and puts its error codes into words, with
 * SizeText spelling out the limit.
 */
#include "engine/platform/TextFile.h"

#include "engine/platform/LocalFileSystem.h"

namespace engine {

bool TextFile::Read(const std::filesystem::path& path, std::string& text, std::string& error, std::size_t maxBytes) {
    const std::error_code e = LocalFileSystem::Instance().ReadFileUpTo(path, text, maxBytes);
    if (!e) return true;
    if (e == std::errc::is_a_directory) {
        error = "it is a folder";
    } else if (e == std::errc::file_too_large) {
        error = "it is larger than " + SizeText(maxBytes) + ", the most that is read";
    } else {
        error = e.message();
    }
    return false;
}

std::string TextFile::SizeText(std::size_t bytes) {
    constexpr std::size_t KIB = 1024;
    constexpr std::size_t MIB = KIB * KIB;
    // Only exact multiples take a larger unit: 1048576 gives "1 MiB", 1536 stays "1536 bytes", and
    // 0 falls through to "0 bytes".
    if (bytes >= MIB && bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
    if (bytes >= KIB && bytes % KIB == 0) return std::to_string(bytes / KIB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
