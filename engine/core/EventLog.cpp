/*
 * Builds one JSON line per event in a single string and passes it to the current context's output.
 * Write tests the output and the failure flag before formatting, so a log that is off or has
 * failed builds no text. FormatLine puts frame, time and event first, then sends each field
 * through AppendValue, which picks a writer by the type the variant holds. A refused line sets the
 * flag in the shared state, where it stays until SetOutput replaces that state.
 */
#include "engine/core/EventLog.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Invalid UTF-8 (a file name, say) becomes U+FFFD instead of breaking the line.
void AppendString(std::string& out, std::string_view text) {
    // The dump supplies the quotes and escapes control characters, so a line break inside the text
    // can't split the log line.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Shortest text that reads back as the same value (fixed by the standard, unlike printf's %g),
// always with a decimal point or exponent so that it reads as a number with a fraction.
template <class T>
void AppendReal(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no infinity or NaN
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // A float of 4 comes out of to_chars as "4" and becomes "4.0", while 1e+20 has its exponent
    // and stays as it is.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
void AppendInteger(std::string& out, T value) {
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion can't run
    // out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void AppendVector(std::string& out, std::initializer_list<float> components) {
    out += '[';
    bool first = true;
    for (float c : components) {
        if (!first) out += ',';
        first = false;
        AppendReal(out, c);
    }
    out += ']';
}

void AppendValue(std::string& out, const EventField::Value& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
                AppendInteger(out, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                AppendReal(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendString(out, v);
            } else if constexpr (std::is_same_v<T, Vec2>) {
                AppendVector(out, {v.x, v.y});
            } else {
                // Vec3 is the one type left, so a new alternative in Value lands here and fails to
                // compile if it lacks x, y or z.
                AppendVector(out, {v.x, v.y, v.z});
            }
        },
        value);
}

}  // namespace

std::string EventLog::FormatSeconds(double seconds) {
    if (!std::isfinite(seconds)) return "null";
    if (std::fabs(seconds) >= 1e12) {  // past what a microsecond count holds exactly; no run gets here
        std::string text;
        AppendReal(text, seconds);
        return text;
    }
    // The sign comes off before the split into seconds and fraction and returns at the end, except
    // when the value rounds to zero: -0.0000001 prints as 0.0.
    const bool negative = seconds < 0;
    const auto micros = static_cast<std::uint64_t>(std::llround(std::fabs(seconds) * 1e6));
    std::string fraction = std::to_string(micros % 1000000);
    // Leading zeros must be restored before the trailing ones go: 2.05 leaves a remainder of
    // 50000, padded to "050000" and trimmed to "05". Without the padding it would read 2.5.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    return (negative && micros != 0 ? "-" : "") + std::to_string(micros / 1000000) + "." + fraction;
}

std::string EventLog::FormatLine(std::string_view event, std::initializer_list<EventField> fields) {
    std::string line = "{\"frame\":";
    AppendInteger(line, Time::FrameCount());
    line += ",\"time\":";
    line += FormatSeconds(Time::TimeSinceStart());
    line += ",\"event\":";
    AppendString(line, event);
    for (const EventField& field : fields) {
        line += ',';
        AppendString(line, field.name);
        line += ':';
        AppendValue(line, field.value);
    }
    line += "}\n";
    return line;
}

void EventLog::Write(std::string_view event, std::initializer_list<EventField> fields) {
    State& log = Current();
    if (!log.output || log.failed) return;
    if (!log.output->Write(FormatLine(event, fields))) log.failed = true;
}

}  // namespace engine
