#include "engine/serialization/TextPlace.h"

#include <algorithm>

namespace engine {

TextPlace TextPlace::Of(std::string_view text, std::size_t offset) {
    const std::string_view head = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastBreak = head.rfind('\n');
    const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    return {1 + static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')), head.size() - lineStart + 1};
}

}  // namespace engine
