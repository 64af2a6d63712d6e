// Feeds arbitrary bytes to the settings store as the text of its file, and to the JSON reader
// beneath it. Whatever the bytes, the store must start: a crash, a sanitizer report or an escaping
// exception is a finding (an escaping exception aborts, which libFuzzer reports). Beyond that:
// - a file that reads as a store gives exactly the texts under its keys, and saves and reads
//   back to the same;
// - a file that doesn't is set aside whole under a new name, never lost, and the store starts
//   empty and can save;
// - the JSON reader throws FormatError alone, in its own words, and refuses only what the
//   library refuses or what nests too deeply.
// The files live in memory, so that a run is not bound by the disk.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/IFileSystem.h"
#include "engine/serialization/FormatError.h"
#include "engine/serialization/JsonText.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// One folder of regular files in memory: what the store reads and writes, nothing more.
class MemoryFiles final : public engine::IFileSystem {
public:
    std::map<std::filesystem::path, std::string> files;

    std::error_code Status(const std::filesystem::path& path, engine::FileKind& kind) override {
        kind = files.contains(path) ? engine::FileKind::Regular
               : path == DIRECTORY  ? engine::FileKind::Directory
                                    : engine::FileKind::Missing;
        return {};
    }
    std::error_code ResolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) override {
        resolved = path;
        return {};
    }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& content) override {
        return ReadFileUpTo(path, content, static_cast<std::size_t>(-1));
    }
    std::error_code ReadFileUpTo(const std::filesystem::path& path, std::string& content, std::size_t maxBytes) override {
        const auto it = files.find(path);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (it->second.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
        content = it->second;
        return {};
    }
    std::error_code ListDirectory(const std::filesystem::path&, std::vector<std::filesystem::path>& entries) override {
        entries.clear();
        for (const auto& [path, content] : files) entries.push_back(path);
        return {};
    }
    std::error_code CreateDirectories(const std::filesystem::path&) override { return {}; }
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override {
        handle = ++_lastHandle;
        _open[handle] = path;
        files[path].clear();
        return {};
    }
    std::error_code OpenDirectory(const std::filesystem::path&, Handle& handle) override {
        handle = 0;
        return {};
    }
    std::error_code Write(Handle handle, std::string_view data, std::size_t& written) override {
        files[_open.at(handle)].append(data);
        written = data.size();
        return {};
    }
    std::error_code Sync(Handle) override { return {}; }
    std::error_code Close(Handle handle) override {
        _open.erase(handle);
        return {};
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const auto it = files.find(from);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        std::string content = std::move(it->second);
        files.erase(it);
        files[to] = std::move(content);
        return {};
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        return files.erase(path) ? std::error_code() : std::make_error_code(std::errc::no_such_file_or_directory);
    }

    static inline const std::filesystem::path DIRECTORY = "/settings";

private:
    std::map<Handle, std::filesystem::path> _open;
    Handle _lastHandle = 0;
};

// The texts the bytes hold under their keys, if they are a store (an object of texts).
std::optional<std::map<std::string, std::string>> ExpectedValues(std::string_view text) {
    if (text.size() > engine::SettingsStore::MAX_FILE_BYTES) return std::nullopt;
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) return std::nullopt;
        values[key] = value.get<std::string>();
    }
    return values;
}

void AsSettingsFile(std::string_view text) {
    engine::Log::Clear();
    MemoryFiles disk;
    const std::filesystem::path file = MemoryFiles::DIRECTORY / engine::SettingsStore::FILE_NAME;
    disk.files[file] = std::string(text);
    // An object of texts nests one level: the depth bound never refuses one. The library keeps the
    // last of a key given twice, and the store reads it the same way.
    const auto expected = ExpectedValues(text);

    engine::SettingsStore store(MemoryFiles::DIRECTORY, disk);
    Check(store.UnreadableReason().empty(), "a file that could be read is kept in place");
    if (expected) {
        Check(!store.SetAsidePath().has_value(), "a sound store is set aside");
        for (const auto& [key, value] : *expected) Check(store.GetString(key) == value, "a value reads otherwise");
        Check(disk.files.at(file) == text, "reading changed the file");
    } else {
        Check(store.SetAsidePath().has_value(), "an unreadable store is not set aside");
        Check(disk.files.at(*store.SetAsidePath()) == text, "the set-aside file lost bytes");
        Check(!disk.files.contains(file), "the unreadable file is still in the store's place");
        Check(!store.HasKey("save"), "an unreadable store gives values");
    }
    // Whatever was read saves and reads back.
    store.SetString("save", "AAEC");
    Check(store.Save(), "the save failed");
    engine::SettingsStore again(MemoryFiles::DIRECTORY, disk);
    Check(again.GetString("save") == "AAEC" && !again.SetAsidePath().has_value(), "a saved store doesn't read back");
    if (expected) {
        for (const auto& [key, value] : *expected) {
            if (key != "save") Check(again.GetString(key) == value, "a value changed in a save");
        }
    }
}

void AsJsonText(std::string_view text) {
    const bool libraryAccepts = !nlohmann::json::parse(text, nullptr, false).is_discarded();
    try {
        const nlohmann::json document = engine::JsonText::Parse(text);
        Check(libraryAccepts, "accepted what the library refuses");
        Check(document == nlohmann::json::parse(text), "read otherwise than the library reads it");
    } catch (const engine::FormatError& e) {
        const std::string_view message = e.what();
        Check(message.starts_with("line "), "a refusal without its place");
        Check(message.find("json.exception") == std::string_view::npos, "the library's own words");
        Check(!libraryAccepts || message.find("nested too deeply") != std::string_view::npos, "refused what the library accepts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AsJsonText(text);
    AsSettingsFile(text);
    return 0;
}
