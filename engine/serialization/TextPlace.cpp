#include "engine/serialization/TextPlace.h"

#include <algorithm>

namespace engine {

TextPlace TextPlace::Of(std::string_view text, std::size_t offset) {
    const std::string_view head = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastBreak = head.rfind('\n');
    // A byte order mark in front is no column of the first line: an editor does not show it.
    const std::size_t textStart = head.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    const std::size_t lineStart = lastBreak == std::string_view::npos ? textStart : lastBreak + 1;
    return {1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')), head.size() - lineStart + 1};
}

}  // namespace engine
