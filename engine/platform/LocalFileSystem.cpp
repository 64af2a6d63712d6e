#include "engine/platform/LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/platform/ReadError.h"

namespace engine {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Appends what is left of `fd`; a file that grows past `maxBytes` while it is read (or whose size
// said nothing, as the system's own files under /proc) fails with file_too_large.
std::error_code ReadUpTo(int fd, std::size_t maxBytes, std::string& content) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (n == 0) return {};
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) return std::make_error_code(std::errc::file_too_large);
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

LocalFileSystem& LocalFileSystem::Instance() {
    static LocalFileSystem instance;
    return instance;
}

std::error_code LocalFileSystem::Status(const std::filesystem::path& path, FileKind& kind) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOTDIR too means nothing is there: a part of the path is a file, not a folder.
        if (errno == ENOENT || errno == ENOTDIR) {
            kind = FileKind::Missing;
            return {};
        }
        return LastError();
    }
    if (S_ISREG(info.st_mode)) kind = FileKind::Regular;
    else if (S_ISDIR(info.st_mode)) kind = FileKind::Directory;
    else if (S_ISLNK(info.st_mode)) kind = FileKind::SymbolicLink;
    else kind = FileKind::Other;
    return {};
}

std::error_code LocalFileSystem::ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return LastError();
    resolved = real.get();
    return {};
}

std::error_code LocalFileSystem::ReadFile(const std::filesystem::path& path, std::string& content) {
    return ReadFileUpTo(path, content, std::numeric_limits<std::size_t>::max());
}

std::error_code LocalFileSystem::ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) {
    content.clear();
    // Without O_NONBLOCK the open of a FIFO waits for a writer; what it is shows only once open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = LastError();
    } else if (S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(info.st_mode)) {
        error = ReadError::NotARegularFile;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = std::make_error_code(std::errc::file_too_large);
    } else {
        // A regular file is read as it always was, waiting on a lock if it must.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            error = LastError();
        } else {
            content.reserve(static_cast<std::size_t>(info.st_size));
            error = ReadUpTo(fd, maxBytes, content);
        }
    }
    ::close(fd);
    if (error) content.clear();
    return error;
}

std::error_code LocalFileSystem::ListDirectory(const std::filesystem::path& path,
                                               std::vector<std::filesystem::path>& entries) {
    std::error_code error;
    entries.clear();
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    return error;
}

std::error_code LocalFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error;
}

std::error_code LocalFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return handle < 0 ? LastError() : std::error_code();
}

std::error_code LocalFileSystem::OpenDirectory(const std::filesystem::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return handle < 0 ? LastError() : std::error_code();
}

std::error_code LocalFileSystem::Write(Handle handle, std::string_view data, std::size_t& written) {
    for (;;) {
        const ssize_t n = ::write(handle, data.data(), data.size());
        if (n >= 0) {
            written = static_cast<std::size_t>(n);
            return {};
        }
        if (errno != EINTR) return LastError();
    }
}

std::error_code LocalFileSystem::Sync(Handle handle) {
    return ::fsync(handle) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::Close(Handle handle) {
    return ::close(handle) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
}

}  // namespace engine
