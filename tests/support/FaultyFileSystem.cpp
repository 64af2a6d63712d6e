/*
 * Passes file operations on to a real file system, but makes chosen ones fail on demand. Fail
 * stores one plan for a kind of call, and each operation first asks Injected, which counts the
 * call and decides from the plan whether it fails now. An injected error returns before the real
 * file system is touched, except in Close. Plans and counts are kept per kind of call, so a
 * failure planned for one kind does not disturb another.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>

namespace testing_support {

// Counting starts at this request, not at the first call ever made, and a new plan replaces the
// old one for the same call. With nth 3 and times 2, two calls pass, the third and fourth fail,
// and the fifth passes again. A times of 0 is stored as -1, which stands for failing without end.
void FaultyFileSystem::Fail(Call call, std::errc error, int nth, int times) {
    _plans[call] = Plan{nth - 1, times == 0 ? -1 : times, error};
}

// Failed calls are included. Looking up with find keeps the method const and adds no entry for a
// call never made.
int FaultyFileSystem::Calls(Call call) const {
    const auto it = _calls.find(call);
    return it == _calls.end() ? 0 : it->second;
}

std::error_code FaultyFileSystem::Injected(Call call) {
    ++_calls[call];
    const auto it = _plans.find(call);
    // A plan with 0 failures left is spent but stays in the map. An endless one stays at -1, since
    // only positive counts are lowered below.
    if (it == _plans.end() || it->second.times == 0) return {};
    Plan& plan = it->second;
    if (plan.skip > 0) {
        --plan.skip;
        return {};
    }
    if (plan.times > 0) --plan.times;
    return std::make_error_code(plan.error);
}

// On an injected error `kind` keeps the value the caller gave it; the other operations leave their
// output arguments alone in the same way.
std::error_code FaultyFileSystem::Status(const std::filesystem::path& path, engine::FileKind& kind) {
    if (const auto e = Injected(Call::Status)) return e;
    return _real.Status(path, kind);
}

std::error_code FaultyFileSystem::ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    if (const auto e = Injected(Call::ResolveLinks)) return e;
    return _real.ResolveLinks(path, resolved);
}

std::error_code FaultyFileSystem::ReadFile(const std::filesystem::path& path, std::string& content) {
    if (const auto e = Injected(Call::ReadFile)) return e;
    return _real.ReadFile(path, content);
}

// Shares its plan and its count with ReadFile, so a planned read failure strikes whichever of the
// two is called.
std::error_code FaultyFileSystem::ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) {
    if (const auto e = Injected(Call::ReadFile)) return e;
    return _real.ReadFileUpTo(path, content, maxBytes);
}

std::error_code FaultyFileSystem::ListDirectory(const std::filesystem::path& path, std::vector<std::filesystem::path>& entries) {
    if (const auto e = Injected(Call::ListDirectory)) return e;
    return _real.ListDirectory(path, entries);
}

std::error_code FaultyFileSystem::CreateDirectories(const std::filesystem::path& path) {
    if (const auto e = Injected(Call::CreateDirectories)) return e;
    return _real.CreateDirectories(path);
}

std::error_code FaultyFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    if (const auto e = Injected(Call::OpenForWriting)) return e;
    return _real.OpenForWriting(path, handle);
}

std::error_code FaultyFileSystem::OpenDirectory(const std::filesystem::path& path, Handle& handle) {
    if (const auto e = Injected(Call::OpenDirectory)) return e;
    return _real.OpenDirectory(path, handle);
}

std::error_code FaultyFileSystem::Write(Handle handle, std::string_view data, std::size_t& written) {
    if (const auto e = Injected(Call::Write)) return e;
    // A limit above 0 cuts the data to force short writes: 10 bytes under a limit of 4 take at
    // least three calls, each counted as a Write. A limit of 0 passes the data whole.
    if (_writeLimit > 0) data = data.substr(0, std::min(data.size(), _writeLimit));
    return _real.Write(handle, data, written);
}

std::error_code FaultyFileSystem::Sync(Handle handle) {
    if (const auto e = Injected(Call::Sync)) return e;
    return _real.Sync(handle);
}

std::error_code FaultyFileSystem::Close(Handle handle) {
    // A failed close still releases the handle, as the system call does.
    const auto e = Injected(Call::Close);
    const auto real = _real.Close(handle);
    // The injected error wins over the real result, which is returned when nothing was injected.
    return e ? e : real;
}

std::error_code FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const auto e = Injected(Call::Rename)) return e;
    return _real.Rename(from, to);
}

std::error_code FaultyFileSystem::Remove(const std::filesystem::path& path) {
    if (const auto e = Injected(Call::Remove)) return e;
    return _real.Remove(path);
}

// Has a call kind of its own, so a plan for OpenForWriting does not affect it.
std::error_code FaultyFileSystem::OpenForWritingWithDefaultPermissions(const std::filesystem::path& path, Handle& handle) {
    if (const auto e = Injected(Call::OpenForWritingWithDefaultPermissions)) return e;
    return _real.OpenForWritingWithDefaultPermissions(path, handle);
}

std::error_code FaultyFileSystem::CreateDirectory(const std::filesystem::path& path) {
    if (const auto e = Injected(Call::CreateDirectory)) return e;
    return _real.CreateDirectory(path);
}

// Planned and counted apart from Rename, so a test can fail one and let the other through.
std::error_code FaultyFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const auto e = Injected(Call::RenameNoReplace)) return e;
    return _real.RenameNoReplace(from, to);
}

std::error_code FaultyFileSystem::Attributes(const std::filesystem::path& path, engine::FileAttributes& attributes) {
    if (const auto e = Injected(Call::Attributes)) return e;
    return _real.Attributes(path, attributes);
}

std::error_code FaultyFileSystem::SetAttributes(Handle handle, const engine::FileAttributes& attributes) {
    if (const auto e = Injected(Call::SetAttributes)) return e;
    return _real.SetAttributes(handle, attributes);
}

}  // namespace testing_support
