#include "engine/render/RenderTargetNames.h"

#include <vector>

namespace engine {
namespace {
// Index = id; slot 0 is the empty name. A handful of names in a game: a scan is enough.
std::vector<std::string>& Names() {
    static std::vector<std::string> names{std::string()};
    return names;
}
}  // namespace

int RenderTargetNames::IdOf(std::string_view name) {
    std::vector<std::string>& names = Names();
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& RenderTargetNames::NameOf(int id) {
    const std::vector<std::string>& names = Names();
    if (id <= 0 || static_cast<std::size_t>(id) >= names.size()) return names[0];
    return names[static_cast<std::size_t>(id)];
}

}  // namespace engine
