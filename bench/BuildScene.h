#pragma once
// A scene of the content's build loaded as the game loads it, with a data folder of its own (gone
// again with it), for benchmarks that measure the game's own screens.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace bench {

class BuildScene {
public:
    // Scene `buildIndex` of the build in content/, its data in the temporary folder `dataName`.
    BuildScene(int buildIndex, const std::string& dataName);
    ~BuildScene();
    BuildScene(const BuildScene&) = delete;
    BuildScene& operator=(const BuildScene&) = delete;

    // False when the scene did not load (the engine is then of no use).
    bool Loaded() const { return _loaded; }
    engine::Engine& Engine() { return *_engine; }

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::Engine> _engine;
    bool _loaded = false;
};

}  // namespace bench
