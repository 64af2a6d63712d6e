#include "engine/platform/LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/platform/ReadError.h"

namespace engine {

namespace {

// Call it straight after the failed call, before anything else can overwrite errno.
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
    // lstat looks at a link itself where stat would follow it, so a link to nothing counts as
    // SymbolicLink, not Missing.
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
    // Given a null buffer, realpath allocates its result with malloc, so free must release it.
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

std::error_code LocalFileSystem::ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) {
    std::error_code error;
    entries.clear();
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    return error;
}

std::error_code LocalFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    // A directory that already exists is not an error.
    std::filesystem::create_directories(path, error);
    return error;
}

std::error_code LocalFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    return handle < 0 ? LastError() : std::error_code();
}

std::error_code LocalFileSystem::OpenDirectory(const std::filesystem::path& path, Handle& handle) {
    // O_DIRECTORY makes the open fail with ENOTDIR when the path is something else.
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
        // After EINTR nothing was written, so repeating can't duplicate data. A short write isn't
        // continued here; the caller sends the rest.
        if (errno != EINTR) return LastError();
    }
}

std::error_code LocalFileSystem::Sync(Handle handle) { return ::fsync(handle) == 0 ? std::error_code() : LastError(); }

std::error_code LocalFileSystem::Close(Handle handle) { return ::close(handle) == 0 ? std::error_code() : LastError(); }

std::error_code LocalFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::Remove(const std::filesystem::path& path) {
    // Removes a symbolic link itself, not what it points to.
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return handle < 0 ? LastError() : std::error_code();
}

std::error_code LocalFileSystem::CreateDirectory(const std::filesystem::path& path) {
    return ::mkdir(path.c_str(), 0777) == 0 ? std::error_code() : LastError();
}

std::error_code LocalFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__EMSCRIPTEN__)
    // The browser's files have no hard links, and no other program writes them: nothing can come
    // between this look and the rename.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return std::make_error_code(std::errc::file_exists);
    if (errno != ENOENT) return LastError();
    return Rename(from, to);
#else
#if defined(SYS_renameat2)
    // Called directly: older C libraries have no wrapper, and the kernel's answer is what counts.
    constexpr unsigned RENAME_NO_REPLACE = 1u;
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NO_REPLACE) == 0) return {};
    // Only a kernel or a file system without the flag falls back; any other answer is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return LastError();
#endif
    // A new name fails when the name is taken, which a plain rename would not.
    if (::link(from.c_str(), to.c_str()) != 0) return LastError();
    // The file is in place; a temporary name that stays behind is only a second name of it, and
    // goes once this process has (the next write tidies temporary files of writers that are gone).
    ::unlink(from.c_str());
    return {};
#endif
}

std::error_code LocalFileSystem::Attributes(const std::filesystem::path& path, FileAttributes& attributes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return LastError();
    attributes.kind = S_ISREG(info.st_mode) ? FileKind::Regular : S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::Other;
    attributes.permissions = static_cast<unsigned>(info.st_mode & 07777);
    attributes.owner = static_cast<long>(info.st_uid);
    attributes.group = static_cast<long>(info.st_gid);
    attributes.links = static_cast<unsigned long>(info.st_nlink);
    return {};
}

std::error_code LocalFileSystem::SetAttributes(Handle handle, const FileAttributes& attributes) {
    // Owner first: changing it may clear the set-id bits that the permissions then restore.
    const auto owner = static_cast<uid_t>(attributes.owner);
    const auto group = static_cast<gid_t>(attributes.group);
    if (::fchown(handle, owner, group) != 0 && errno == EPERM) {
        // Only a privileged process gives a file away; the group may still be one of ours.
        static_cast<void>(::fchown(handle, static_cast<uid_t>(-1), group));
    }
    return ::fchmod(handle, static_cast<mode_t>(attributes.permissions)) == 0 ? std::error_code() : LastError();
}

}  // namespace engine
