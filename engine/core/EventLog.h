#pragma once
// The event log of a run: one JSON line per game event (frame, time, event, fields), so that a
// headless run can be replayed, compared and tested from outside. The same run writes the same
// bytes on every platform: time is printed in seconds rounded to the microsecond, floats in their
// shortest exact form. Per engine, like the debug log: the output is the current engine
// context's (engine/core/EngineContext.h), so that two engines in one process log each to its own.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/EngineContext.h"
#include "engine/core/EventField.h"
#include "engine/platform/ITextOutput.h"

namespace engine {

class EventLog {
public:
    // Where lines go; null switches the log off (the default). Clears an earlier failure.
    static void SetOutput(ITextOutput* output) { Current() = {output, false}; }
    static bool IsOn() { return Current().output != nullptr; }
    // Fields follow frame, time and event in the order given.
    static void Write(std::string_view event, std::initializer_list<EventField> fields = {});
    // True once a line couldn't be written; later lines are then dropped, so that the log never
    // has a hole in its middle.
    static bool WriteFailed() { return Current().failed; }

    // The line Write would print at this moment (tests, and anyone who wants the text).
    static std::string FormatLine(std::string_view event, std::initializer_list<EventField> fields);
    // Seconds rounded to the microsecond, without trailing zeros: 0.25, 0.166667, 4.0.
    static std::string FormatSeconds(double seconds);

private:
    struct State {
        ITextOutput* output = nullptr;
        bool failed = false;
    };
    static State& Current() { return EngineContext::Current().State<State>(); }
};

}  // namespace engine
