/*
 * Keeps a name table per engine context, which starts as a copy of one constant table. Name
 * lookups scan the current context's copy, masks are built from those lookups, and renames or
 * resets change that copy alone.
 */
#include "engine/core/Layers.h"

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
using NameTable = std::array<std::string, Layers::COUNT>;

const NameTable& EngineNames() {
    // Slots not set here, such as 3, stay empty strings, which marks them as free.
    static const NameTable names = [] {
        NameTable table{};
        table[0] = "Default";
        table[1] = "TransparentFX";
        table[2] = "Ignore Raycast";
        table[4] = "Water";
        table[5] = "UI";
        return table;
    }();
    return names;
}

const std::string& NameIn(const NameTable& names, int layer) {
    // Static, so that the reference returned for an out-of-range layer stays valid.
    static const std::string none;
    return layer >= 0 && layer < Layers::COUNT ? names[static_cast<std::size_t>(layer)] : none;
}
}  // namespace

std::array<std::string, Layers::COUNT>& Layers::Names() {
    // The names of one engine context: those of the build it installed.
    struct Named {
        NameTable names = EngineNames();
    };
    return EngineContext::Current().State<Named>().names;
}

int Layers::NameToLayer(const std::string& name) {
    // Free layers hold empty names, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    // When two layers share a name, the lower one wins.
    for (int i = 0; i < COUNT; ++i) {
        if (Names()[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) { return NameIn(Names(), layer); }

const std::string& Layers::EngineName(int layer) { return NameIn(EngineNames(), layer); }

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // "Default" and "UI", layers 0 and 5, give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void Layers::ResetNames() { Names() = EngineNames(); }

}  // namespace engine
