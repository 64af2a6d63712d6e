// Loading a level scene: a few hundred objects of geometry, cameras and triggers, and the shared
// templates (managers, player, HUD) placed as instances with overrides, read from text into a
// fresh scene with every check a load makes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace {

// Each of these is a single object, while each prop below becomes three: its root, Look and Hit.
constexpr int GEOMETRY = 300;
constexpr int PROPS = 40;

// Shared by every level: read once into the stores, as a run does.
const char* const SHARED = R"({
  "assets": [ { "type": "PlayerData", "name": "Player", "maxDashDistance": 8 },
              { "type": "Engine.Render.Material", "name": "Wall", "color": [0.5, 0.5, 0.5, 1], "shader": "lit" } ],
  "templates": [
    { "name": "Managers", "components": [ { "type": "Support.InputSystem", "minimumDeltaSwipe": 2 },
                                          { "type": "Support.GestureReporter" },
                                          { "type": "Support.GameController" } ] },
    { "name": "Prop", "components": [ { "type": "Engine.Physics.BoxCollider", "size": [1, 1, 1] },
                                      { "type": "Engine.Physics.RigidBody", "mass": 2 } ],
      "children": [ { "name": "Look", "components": [ { "type": "Engine.Render.MeshRenderer", "material": "Wall" } ] },
                    { "name": "Hit", "components": [ { "type": "Engine.Physics.SphereCollider", "isTrigger": true, "radius": 0.6 } ] } ] }
  ] })";

// Writes the level as JSON text. The opening piece leaves the "objects" list unclosed, each later
// piece begins with its own comma, and the return closes list and document, so further objects
// must be added before it in the same form.
std::string LevelText() {
    std::string text = R"({ "objects": [ { "instance": "Managers" },
      { "name": "Main Camera", "position": [0, 5, -20], "components": [ { "type": "Engine.Render.Camera", "isMain": true } ] },
      { "name": "Cameras", "children": [ { "name": "Overview", "components": [ { "type": "Engine.Render.VirtualCamera", "priority": 10 } ] } ] })";
    // The index serves as both name and x position: i = 7 gives "Wall 7" at [7, 0, 0].
    for (int i = 0; i < GEOMETRY; ++i) {
        const std::string n = std::to_string(i);
        text += R"(, { "name": "Wall )" + n + R"(", "position": [)" + n + R"(, 0, 0], "scale": [1, 4, 1], "components": [
            { "type": "Engine.Physics.BoxCollider", "isTrigger": false, "center": [0, 0, 0], "size": [1, 1, 1] },
            { "type": "Engine.Render.MeshRenderer", "material": "Wall" } ] })";
    }
    // The first override names no object and so applies to the instance's root, raising the mass
    // from 2 to 3; the second picks the child Hit and takes its radius from 0.6 to 0.8.
    for (int i = 0; i < PROPS; ++i) {
        const std::string n = std::to_string(i);
        text += R"(, { "instance": "Prop", "name": "Prop )" + n + R"(", "position": [)" + n + R"(, 2, 0],
            "overrides": [ { "type": "Engine.Physics.RigidBody", "mass": 3 },
                           { "object": "Hit", "type": "Engine.Physics.SphereCollider", "radius": 0.8 } ] })";
    }
    return text + "] }";
}

void BM_LoadLevelScene(benchmark::State& state) {
    // One engine serves all iterations. SHARED must be read first, since the level refers to its
    // templates and its material by name; it has no objects, so the scene passed along can be
    // dropped.
    engine::Engine engine;
    {
        engine::Scene none("Shared");
        engine::SceneFileReader::ReadText(SHARED, "shared.json", none, engine);
    }
    const std::string level = LevelText();
    for (auto _ : state) {
        // A new scene for each pass keeps objects from piling up; making and destroying it falls
        // within the measured time.
        engine::Scene scene("Level");
        engine::SceneFileReader::ReadText(level, "level.json", scene, engine);
        benchmark::DoNotOptimize(scene.RootObjects().size());
    }
    // Three roots (Managers, Main Camera, Cameras), 300 walls, 40 props of three objects and the
    // Overview child: 3 + 300 + 120 + 1 = 424. Worked out by hand, so it must follow changes to
    // LevelText or the templates.
    state.counters["objects"] = static_cast<double>(3 + GEOMETRY + PROPS * 3 + 1);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(level.size()));
    // Layer names are reset through a static call, not through this engine, so they are put back
    // for whatever runs next in the program.
    engine::Layers::ResetNames();
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
