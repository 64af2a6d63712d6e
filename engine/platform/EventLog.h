#pragma once
// The event log of a run: one JSON line per game event (frame, time, event, fields), so that a
// headless run can be replayed, compared and tested from outside.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class EventLog {
public:
    // Where lines go; null switches the log off (the default).
    static void SetOutput(std::ostream* output) { _output = output; }
    static bool IsOn() { return _output != nullptr; }
    static void Write(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());

private:
    static inline std::ostream* _output = nullptr;
};

}  // namespace engine
