#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content, const std::function<void(AtomicFile::Stage)>& hook) {
    std::size_t done = 0;
    bool halfReported = false;
    while (done < content.size()) {
        std::size_t chunk = content.size() - done;
        if (hook && !halfReported && content.size() > 1) chunk = std::min(chunk, content.size() / 2);
        const ssize_t n = ::write(fd, content.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
        if (hook && !halfReported) {
            halfReported = true;
            hook(AtomicFile::Stage::HalfWritten);
        }
    }
    return true;
}

}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& path, std::string_view content, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return fail("couldn't create the directory '" + directory.string() + "': " + ec.message());

    const std::filesystem::path temporary =
        directory / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(Describe("couldn't create", temporary));
    if (_stageHook) _stageHook(Stage::TemporaryOpened);
    bool ok = WriteAll(fd, content, _stageHook);
    std::string message = ok ? "" : Describe("couldn't write", temporary);
    if (ok && _stageHook) _stageHook(Stage::Written);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        message = Describe("couldn't flush", temporary);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        message = Describe("couldn't close", temporary);
    }
    if (ok && _stageHook) _stageHook(Stage::Synced);
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        message = Describe("couldn't rename over", path);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(message);
    }
    if (_stageHook) _stageHook(Stage::Renamed);
    // Without this the rename may not survive a power cut, though the data would.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Describe("couldn't open", path));
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw std::runtime_error(Describe("couldn't read", path));
    return content.str();
}

}  // namespace engine
