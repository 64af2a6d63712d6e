#pragma once
// The debug log. Entries are kept in memory (tests read them) and, when echo is on, printed.
// Anything may write a diagnostic, from any system or component. Per engine: the entries, counts,
// echo and listener are the current engine context's (EngineContext.h), so that each engine
// counts its own errors and a run's listener hears only its own engine.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"

namespace engine {

// Values 0..4 in this order: content and callers pass them as numbers.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
};

class Log {
public:
    static constexpr std::size_t MAX_ENTRIES = 10000;  // a runaway loop must not eat the memory

    static void Write(LogType type, std::string message);
    static void Error(std::string message) { Write(LogType::Error, std::move(message)); }
    static void Assert(std::string message) { Write(LogType::Assert, std::move(message)); }
    static void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
    static void Info(std::string message) { Write(LogType::Log, std::move(message)); }
    static void Exception(std::string message) { Write(LogType::Exception, std::move(message)); }

    // The most recent entries, at most MAX_ENTRIES of them (older ones are dropped).
    static const std::vector<LogEntry>& Entries() { return Book().entries; }
    // Every entry of `type` written since the last Clear, including those no longer kept.
    static std::size_t Count(LogType type) { return Book().counts[static_cast<std::size_t>(type)]; }
    // Errors, failed asserts and exceptions since the last Clear: what makes a run a failure.
    static std::size_t ErrorCount() { return Count(LogType::Error) + Count(LogType::Assert) + Count(LogType::Exception); }
    // True when some kept entry of `type` contains `fragment`.
    static bool Contains(LogType type, const std::string& fragment);
    static void Clear();
    // Printing to stderr; off in tests, on in the game.
    static void SetEcho(bool echo) { Book().echo = echo; }
    // Called for every entry.
    static void SetListener(std::function<void(const LogEntry&)> listener) { Book().listener = std::move(listener); }

private:
    // What the log of one engine context holds.
    struct State {
        std::vector<LogEntry> entries;
        std::array<std::size_t, 5> counts{};
        bool echo = false;
        std::function<void(const LogEntry&)> listener;
    };
    static State& Book() { return EngineContext::Current().State<State>(); }
};

}  // namespace engine
