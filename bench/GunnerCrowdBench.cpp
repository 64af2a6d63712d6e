// Whole frames of a level full of the content's gunners standing at their posts with nobody in
// sight: rows of floors, a gunner every 16 units along each, so that each sight volume holds its
// own gunner only. What such a frame costs is mostly each sight volume's pair with its own
// gunner's body, which the physics step looks at every step.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentBuild.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(RIPOSTE_SOURCE_DIR) / "content";
constexpr float FRAME = 1.0f / 60.0f;
constexpr int PER_FLOOR = 40;
constexpr float SPACING = 16.0f;    // wider than a sight volume (14)
constexpr float FLOOR_GAP = 12.0f;  // taller than a sight volume (8)

std::string Crowd(int gunners) {
    std::string objects = R"({ "instance": "Managers" })";
    const int floors = (gunners + PER_FLOOR - 1) / PER_FLOOR;
    for (int f = 0; f < floors; ++f) {
        const std::string standing = std::to_string(f * FLOOR_GAP + 0.8f);  // a gunner's centre above its floor
        objects += R"(,
    { "name": "Floor", "position": [)" +
                   std::to_string(PER_FLOOR * SPACING / 2) + ", " + std::to_string(f * FLOOR_GAP - 0.5f) + R"(, 0], "scale": [)" +
                   std::to_string(PER_FLOOR * SPACING + 10) + R"(, 1, 4], "components": [
        { "type": "Engine.Physics.BoxCollider", "size": [1, 1, 1] } ] })";
        for (int i = 0; i < PER_FLOOR && f * PER_FLOOR + i < gunners; ++i) {
            objects += R"(,
    { "instance": "Gunner", "position": [)" +
                       std::to_string(SPACING / 2 + i * SPACING) + ", " + standing + ", 0] }";
        }
    }
    return R"({ "objects": [
    )" + objects +
           R"(
] })";
}

void BM_IdleGunnersFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Engine engine;
    engine::ContentBuild::Read(CONTENT).ReadShared(engine);
    const std::string level = Crowd(static_cast<int>(state.range(0)));
    engine.Scenes().Add("Crowd", [&](engine::Scene& scene) { engine::SceneFileReader::ReadText(level, "crowd.json", scene, engine); });
    if (!engine.LoadSceneNow(0)) {
        const auto& log = engine::Log::Entries();
        state.SkipWithError(log.empty() ? "the crowd's scene did not load" : log.back().message.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) engine.Frame(FRAME);  // everyone settles on the floor
    for (auto _ : state) engine.Frame(FRAME);
    state.counters["objects"] = static_cast<double>(engine.ActiveScene().Objects().size());
}
BENCHMARK(BM_IdleGunnersFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
