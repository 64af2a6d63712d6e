#include "engine/core/Layers.h"

namespace engine {

namespace {
std::array<std::string, Layers::COUNT> EngineNames() {
    std::array<std::string, Layers::COUNT> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
}  // namespace

std::array<std::string, Layers::COUNT>& Layers::Names() {
    static std::array<std::string, COUNT> names = EngineNames();
    return names;
}

int Layers::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i) {
        if (Names()[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::ResetNames() { Names() = EngineNames(); }

}  // namespace engine
