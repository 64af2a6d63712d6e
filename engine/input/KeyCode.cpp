/*
 * Translates between script key names and KeyCode values by position instead of a map. Both
 * directions share three tables in enum order: letters from A, digits from Alpha0, named keys from
 * Space. A key added to the enum needs its name at the matching place.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// The names of the keys after the letters and digits, in enum order.
constexpr std::array<std::string_view, KEY_COUNT - static_cast<int>(KeyCode::Space)> NAMED_KEYS = {
    "space",     "escape", "return", "tab",  "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
    "right alt", "up",     "down",   "left", "right",     "f1",         "f2",          "f3",        "f5",
};
constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view DIGITS = "0123456789";

}  // namespace

// The match is exact and case-sensitive: "c" is at position 2 and gives KeyCode::C, while "C"
// gives nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        if (const auto letter = LETTERS.find(name[0]); letter != std::string_view::npos) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(letter));
        }
        if (const auto digit = DIGITS.find(name[0]); digit != std::string_view::npos) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(digit));
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < NAMED_KEYS.size(); ++i) {
        // "tab" is at position 3, and Space + 3 is KeyCode::Tab.
        if (NAMED_KEYS[i] == name) return static_cast<KeyCode>(static_cast<int>(KeyCode::Space) + static_cast<int>(i));
    }
    return std::nullopt;
}

// The view returned points into the constant tables, so it stays valid for the whole run.
std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    if (index >= static_cast<int>(KeyCode::Space) && index < KEY_COUNT) {
        return NAMED_KEYS[static_cast<std::size_t>(index - static_cast<int>(KeyCode::Space))];
    }
    // Named keys are handled above, so the lower bound picks out the digits: Alpha2 is 28, Alpha0
    // is 26, and position 2 gives "2".
    if (index >= static_cast<int>(KeyCode::Alpha0))
        return DIGITS.substr(static_cast<std::size_t>(index - static_cast<int>(KeyCode::Alpha0)), 1);
    if (index >= 0) return LETTERS.substr(static_cast<std::size_t>(index), 1);
    return {};
}

}  // namespace engine
