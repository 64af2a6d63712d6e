#pragma once
// Wording shared by the messages of the content readers.
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::content_text {

// "a number", "a list", ... for "expected X, got Y".
inline std::string KindOf(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

inline std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// A key as one step of a JSON Pointer: "~" is written "~0" and "/" "~1", so that a key holding a
// slash still reads as one step ("/layers/a~1b").
inline std::string PointerStep(const std::string& key) {
    std::string step = "/";
    step.reserve(key.size() + 1);
    for (char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

// The shortest text that reads back as the same double: 0.0001 and 9.99e-05 stay apart, where a
// fixed six decimals would print both as 0.000100 (and printf's %g as 0.0001).
inline std::string Number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
    return std::string(text, result.ptr);
}

}  // namespace engine::content_text
