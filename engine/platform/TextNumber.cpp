#include "engine/platform/TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

TextNumber::Whole TextNumber::ParseWhole(std::string_view text, std::int64_t min, std::int64_t max) {
    Whole out;
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digitsFrom) return out;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return out;
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && (value < min || value > max))) {
        out.status = Status::OutOfRange;
        return out;
    }
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return out;
    out.status = Status::Ok;
    out.value = value;
    return out;
}

namespace {

// Digits, one point, an exponent: what strtod reads beyond that (hexadecimal, "inf") is refused
// first. strtod reads the C locale's point, and nothing here changes the locale.
bool DecimalCharacters(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    return true;
}

// `read` is strtod or strtof; the whole text must be read and the value finite.
template <typename Real, typename Reader>
std::optional<Real> ParseDecimal(std::string_view text, Reader read) {
    if (!DecimalCharacters(text)) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const Real value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> TextNumber::ParseReal(std::string_view text) {
    return ParseDecimal<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> TextNumber::ParseFloat(std::string_view text) {
    return ParseDecimal<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace engine
