#pragma once
// The debug log. Entries are kept in memory (tests read them) and, when echo is on, printed.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
    static void Write(LogType type, std::string message);
    static void Error(std::string message) { Write(LogType::Error, std::move(message)); }
    static void Assert(std::string message) { Write(LogType::Assert, std::move(message)); }
    static void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
    static void Info(std::string message) { Write(LogType::Log, std::move(message)); }
    static void Exception(std::string message) { Write(LogType::Exception, std::move(message)); }

    static const std::vector<LogEntry>& Entries() { return _entries; }
    static std::size_t Count(LogType type);
    // True when some entry of `type` contains `fragment`.
    static bool Contains(LogType type, const std::string& fragment);
    static void Clear() { _entries.clear(); }
    // Printing to stderr; off in tests, on in the game.
    static void SetEcho(bool echo) { _echo = echo; }
    // Called for every entry (the headless event log listens here).
    static void SetListener(std::function<void(const LogEntry&)> listener) { _listener = std::move(listener); }

private:
    static constexpr std::size_t MAX_ENTRIES = 10000;  // a runaway loop must not eat the memory
    static inline std::vector<LogEntry> _entries;
    static inline bool _echo = false;
    static inline std::function<void(const LogEntry&)> _listener;
};

}  // namespace engine
