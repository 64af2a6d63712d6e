/*
 * Each write is echoed, counted by type, stored and then passed to the listener, all within the
 * current context's state. Counts survive the dropping of old entries, while Contains searches
 * only what is still kept.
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
    State& book = Book();
    if (book.echo) std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    // A number outside the enum is stored and printed as "unknown" but has no counter, hence the
    // bounds check.
    const auto index = static_cast<std::size_t>(type);
    // Counted before anything can be dropped: a long run reports every error, not the last few.
    if (index < book.counts.size()) ++book.counts[index];
    // At 10000 entries the oldest 5000 go in one erase, so the shifting is not paid for on every
    // write.
    if (book.entries.size() >= MAX_ENTRIES) book.entries.erase(book.entries.begin(), book.entries.begin() + MAX_ENTRIES / 2);
    book.entries.push_back({type, std::move(message)});
    if (book.listener) book.listener(book.entries.back());
}

void Log::Clear() {
    // Echo and listener stay as they were set.
    State& book = Book();
    book.entries.clear();
    book.counts.fill(0);
}

bool Log::Contains(LogType type, const std::string& fragment) {
    for (const auto& e : Book().entries) {
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
