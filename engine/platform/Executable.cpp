#include "engine/platform/Executable.h"

#include <string_view>

namespace engine {

std::filesystem::path Executable::Location(const char* argv0) {
    std::error_code ec;
#if defined(__linux__)
    if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) return self;
#endif
    // A name without a folder was found on PATH, which this does not search.
    if (!argv0 || std::string_view(argv0).find('/') == std::string_view::npos) return {};
    auto path = std::filesystem::canonical(argv0, ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace engine
