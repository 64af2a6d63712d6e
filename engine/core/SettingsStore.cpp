#include "engine/core/SettingsStore.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path directory) : _path(std::move(directory) / FILE_NAME) { Load(); }

std::filesystem::path SettingsStore::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "riposte";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share" / "riposte";
    return std::filesystem::path("riposte-data");
}

std::string SettingsStore::GetString(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

void SettingsStore::RemoveStaleTemporaryFiles() {
    // A write that a crash cut short leaves its temporary file behind; the store itself is whole.
    // Only files of processes that are gone are removed: a live one may be writing right now.
    const std::string prefix = "." + _path.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
    }
}

void SettingsStore::Load() {
    RemoveStaleTemporaryFiles();
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return;
    std::string text;
    try {
        text = AtomicFile::Read(_path);
    } catch (const std::exception& e) {
        SetAside(e.what());
        return;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            SetAside("the value of \"" + key + "\" is not a text");
            return;
        }
        values[key] = value.get<std::string>();
    }
    _values = std::move(values);
}

void SettingsStore::SetAside(const std::string& reason) {
    // A new name for every occurrence: an earlier unreadable file is never replaced.
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::filesystem::path target;
    for (int n = 0;; ++n) {
        target = _path;
        target += std::string(".unreadable-") + stamp + (n ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) break;
    }
    std::error_code ec;
    std::filesystem::rename(_path, target, ec);
    if (ec) {
        Log::Warning("The settings file '" + _path.string() + "' can't be read (" + reason +
                     ") nor moved aside (" + ec.message() + "); starting with empty settings that won't be saved over it");
        _unreadableInPlace = true;
        return;
    }
    _setAside = target;
    Log::Warning("The settings file '" + _path.string() + "' can't be read (" + reason + "); it was moved to '" +
                 target.string() + "' and the game starts with empty settings");
}

bool SettingsStore::Save() {
    if (_unreadableInPlace) {
        Log::Error("The settings aren't written: '" + _path.string() + "' holds an unreadable file that couldn't be moved aside");
        ++_failedSaves;
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) document[key] = value;
    std::string text;
    try {
        text = document.dump(2);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("The settings couldn't be written to '" + _path.string() + "': " + e.what());
        ++_failedSaves;
        return false;
    }
    std::string error;
    if (!AtomicFile::Replace(_path, text + "\n", &error)) {
        Log::Error("The settings couldn't be written to '" + _path.string() + "': " + error);
        ++_failedSaves;
        return false;
    }
    return true;
}

}  // namespace engine
