#pragma once
// Reads a scene file: its objects, their components with authored fields, templates and data
// assets. Nothing is created in the target scene, the template store or the asset store unless
// the whole file is sound. A fault does not end the read: the whole file is read, and then one
// ContentError gives every fault found, each with its line, column and JSON Pointer. A fault is
// told once, not again at what it leaves out (a reference to an object that was not built).
//
//   {
//     "layers":    { "8": "Ignore Collision With Player" },
//     "assets":    [ { "type": "PlayerData", "name": "Player", "maxDashDistance": 8 } ],
//     "templates": [ <object> ],
//     "objects":   [ <object> ]
//   }
//   <object> = { "instance": "Player", "name": "Player", "position": [0, 1, 0],   (a template's copy)
//                "overrides": [ { "object": "Body", "type": "Ingame.Aim", "<field>": <value> } ] }
//            | { "name": "Door", "active": true, "layer": "Default", "position": [0, 1, 0],
//                "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                "components": [ { "type": "Ingame.ExitDoor", "enabled": true, "<field>": <value> } ],
//                "children": [ <object> ] }
//
// Field values: numbers, booleans, strings, [x, y] / [x, y, z], colours [r, g, b, a] or "#rrggbb(aa)",
// enum names or numbers, lists as arrays; object references as paths ("Player/Body") from a root
// of the same tree (the scene, or the template that holds the field), templates and assets by name.
//
// Reading a file again gives the same objects: a template or asset of a name already stored is
// checked but not used (the stored one is), and layer names hold for the whole build
// (docs/scene-files.md has the rules).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Component;
class Scene;
class Engine;
class FaultyContent;

class SceneFileReader {
public:
    // The largest content file that is read; the game's own are tens of kilobytes.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;

    // The JSON Pointer each component read from the file was written at (a template's copy: the
    // instance that placed it), for checks that come after the read.
    using ComponentPaths = std::unordered_map<const Component*, std::string>;

    struct Options {
        // Filled with where each component was read, when given.
        ComponentPaths* paths = nullptr;
        // The templates and assets of files refused before, when given: a use of one is said once,
        // "not checked: uses ...", and not as a fault of this file. A refused file adds its own.
        FaultyContent* faulty = nullptr;
        // False for a shared file (assets, sounds, templates), which places no objects.
        bool placesObjects = true;
    };

    // Reads `file` into `scene` (not live); templates and assets go to `engine`'s stores.
    static void ReadFile(const std::filesystem::path& file, Scene& scene, Engine& engine);
    static void ReadFile(const std::filesystem::path& file, Scene& scene, Engine& engine, const Options& options);
    // The same from text; `fileLabel` names the source in errors.
    static void ReadText(std::string_view text, const std::string& fileLabel, Scene& scene, Engine& engine);
    static void ReadText(std::string_view text, const std::string& fileLabel, Scene& scene, Engine& engine, const Options& options);
};

}  // namespace engine
