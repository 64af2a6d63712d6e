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
    if (_entries.size() >= MAX_ENTRIES) _entries.erase(_entries.begin(), _entries.begin() + MAX_ENTRIES / 2);
    _entries.push_back({type, std::move(message)});
    if (_listener) _listener(_entries.back());
}

std::size_t Log::Count(LogType type) {
    std::size_t n = 0;
    for (const auto& e : _entries) n += e.type == type ? 1 : 0;
    return n;
}

bool Log::Contains(LogType type, const std::string& fragment) {
    for (const auto& e : _entries) {
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
