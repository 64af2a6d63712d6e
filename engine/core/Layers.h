#pragma once
// The 32 named layers of scene objects. The engine names layers 0, 1, 2, 4 and 5; content may
// name the free ones. Per engine, like the build they belong to: the names are the current engine
// context's (EngineContext.h), so that two engines may each install a build of their own.
#include <array>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);  // "" for an unnamed or invalid layer
    // The engine's own name of a layer, whatever content named since; "" for a free layer.
    static const std::string& EngineName(int layer);
    static void SetName(int layer, std::string name);
    // A bit mask of the named layers; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string> names);
    static void ResetNames();  // back to the engine's own names (tests)

private:
    static std::array<std::string, COUNT>& Names();
};

}  // namespace engine
