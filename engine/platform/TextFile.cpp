/*
 * Reads the file in binary chunks into the caller's string, which keeps its old content when the
 * path is a folder or can't be opened. After a read error it holds the part read so far.
 */
#include "engine/platform/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

bool TextFile::Read(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return false;
    }
    // Reset so that an older failure's code is not reported as this one's reason.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = errno != 0 ? std::strerror(errno) : "it can't be opened";
        return false;
    }
    text.clear();
    char buffer[16384];
    while (const std::size_t n = std::fread(buffer, 1, sizeof(buffer), file.get())) text.append(buffer, n);
    if (std::ferror(file.get())) {
        error = errno != 0 ? std::strerror(errno) : "it can't be read";
        return false;
    }
    return true;
}

}  // namespace engine
