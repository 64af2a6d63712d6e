/*
 * Passes each message through the same steps: an optional line on stderr, a count for its type, a
 * kept entry, then the listener. Counts and entries part ways once old entries are dropped, and
 * only Clear resets both.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "log";
        case LogType::Exception: return "exception";
    }
    return "unknown";
}

void Log::Write(LogType type, std::string message) {
    if (_echo) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    const auto index = static_cast<std::size_t>(type);
    // Counted before anything can be dropped: a long run reports every error, not the last few.
    if (index < _counts.size()) ++_counts[index];
    // At 10000 entries the oldest 5000 go in one move, so the shifting is paid once per 5000
    // writes and not on each.
    if (_entries.size() >= MAX_ENTRIES) _entries.erase(_entries.begin(), _entries.begin() + MAX_ENTRIES / 2);
    _entries.push_back({type, std::move(message)});
    // The listener's reference points into the vector and holds only until the next Write or
    // Clear.
    if (_listener) _listener(_entries.back());
}

void Log::Clear() {
    _entries.clear();
    _counts.fill(0);
}

bool Log::Contains(LogType type, const std::string& fragment) {
    for (const auto& e : _entries) {
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
