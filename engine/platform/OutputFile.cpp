/*
 * Writes text to a C stream, flushing after each write and keeping the reason for a failure as
 * text. The destructor closes a file opened by path but only flushes standard output. errno is
 * zeroed before the stream calls so that a stale value can't pass for the reason.
 */
#include "engine/platform/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "the write failed"; }
}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = Reason(errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(file, true));
}

std::unique_ptr<OutputFile> OutputFile::StandardOutput() { return std::unique_ptr<OutputFile>(new OutputFile(stdout, false)); }

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Fail() {
    _error = Reason(errno);
    return false;
}

bool OutputFile::Write(std::string_view text) {
    if (!_file) {
        _error = "the file is closed";
        return false;
    }
    errno = 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), _file) != text.size()) return Fail();
    if (std::fflush(_file) != 0) return Fail();
    return true;
}

bool OutputFile::Close() {
    // A repeated close, such as the destructor's after an explicit one, touches no stream.
    if (!_file) return _error.empty();
    std::FILE* file = _file;
    // Cleared before fclose, since the stream is unusable afterwards even when closing fails.
    _file = nullptr;
    errno = 0;
    if (!_owned) return std::fflush(file) == 0 || Fail();
    return std::fclose(file) == 0 || Fail();
}

}  // namespace engine
