#pragma once
// One field of an event-log line: a name and a typed value. Callers write
// `EventLog::Write("touch", {{"position", position}})`; the log alone turns values into text.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/MathTypes.h"

namespace engine {

struct EventField {
    using Value = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string, Vec2, Vec3>;

    EventField(std::string_view fieldName, bool v) : name(fieldName), value(v) {}
    EventField(std::string_view fieldName, float v) : name(fieldName), value(v) {}
    EventField(std::string_view fieldName, double v) : name(fieldName), value(v) {}
    EventField(std::string_view fieldName, Vec2 v) : name(fieldName), value(v) {}
    EventField(std::string_view fieldName, Vec3 v) : name(fieldName), value(v) {}
    EventField(std::string_view fieldName, std::string_view v) : name(fieldName), value(std::string(v)) {}
    EventField(std::string_view fieldName, const char* v) : name(fieldName), value(std::string(v)) {}
    EventField(std::string_view fieldName, const std::string& v) : name(fieldName), value(v) {}
    // Every integer type; unsigned ones keep their full range.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) EventField(std::string_view fieldName, T v) : name(fieldName) {
        if constexpr (std::is_signed_v<T>) {
            value = static_cast<std::int64_t>(v);
        } else {
            value = static_cast<std::uint64_t>(v);
        }
    }

    std::string name;
    Value value;
};

}  // namespace engine
