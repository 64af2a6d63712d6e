// A frame of the window's test scene (floor, walls, the player with its trail and aim line, a
// looping spray, a see-through pane), 1280x720: the engine's frame and the drawing with its
// post-processing, waited for to the end (glFinish) and shown, but not paced; with the render
// pipeline's commands carried out, its renderer bare or with the content's renderer settings
// (the vignette's full-screen pass: two full-screen draws and a temporary target). Beside it the same
// frame headless, and the draw list the window fills from it. The window benchmarks need a
// display (under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer): without one
// they are not registered, and the program says why (WindowBench.h); the headless ones run
// either way.
//
// BM_WindowInterfaceFrame is the interface layer as the window draws it, over the first level of
// the content's build (its charge row, bar and panels), nobody playing: the engine's frame, then
// the layer's triangles built, uploaded and drawn, with the heap allocations of each.
//
// BM_WindowWholeBuild is the game itself: the content's build played by the bot in the window, in
// the game session `riposte --autoplay` plays (without its sound device), the interface and the
// guides' layers on top, but not paced to the frame rate, so that a frame's cost shows (median and
// 99th percentile over about a minute of plays).
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BuildScene.h"
#include "FrameAllocations.h"
#include "Autoplay/BuildLevels.h"
#include "GameSession.h"

#include "engine/content/ContentBuild.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/host/sdl/WindowHost.h"
#include "engine/platform/TextFile.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/UiLayer.h"
#include "engine/ui/Screen.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct TestScene {
    engine::Engine engine;
    bool loaded = false;

    TestScene() {
        const std::filesystem::path file = std::filesystem::path(RIPOSTE_SOURCE_DIR) / "tests/app/window/dash-scene.json";
        std::string text;
        std::string error;
        if (!engine::TextFile::Read(file, text, error)) return;
        engine::Time::Reset();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine.SetSettings(std::make_unique<engine::SettingsStore>(std::filesystem::temp_directory_path() / "riposte-window-bench"));
        engine.Scenes().Add("dash-scene",
                            [&](engine::Scene& scene) { engine::SceneFileReader::ReadText(text, file.string(), scene, engine); });
        loaded = engine.LoadSceneNow(0);
    }

    // The pipeline's renderer as the content configures it; false when the content names none.
    bool UseContentRenderer() {
        const engine::ContentBuild build = engine::ContentBuild::Read(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "content");
        build.ReadShared(engine);
        return build.UseRenderer(engine);
    }

    // Slow motion's look without its input: the volume's aberration at `intensity`.
    void SetAberration(float intensity) {
        for (engine::Component* component : engine.ActiveScene().AllComponents()) {
            if (auto* volume = dynamic_cast<engine::PostProcessVolume*>(component)) {
                if (auto* effect = volume->Profile().Find<engine::ChromaticAberration>()) {
                    effect->SetActive(intensity > 0.0f);
                    effect->SetIntensity(intensity);
                }
            }
        }
    }
};

// A 1280x720 window and its renderer; null, with the benchmark skipped and why, where none opens.
struct BenchWindow {
    std::unique_ptr<engine::sdl::SdlWindow> window;
    engine::gl::SceneRenderer renderer;

    bool Open(benchmark::State& state) {
        std::string error;
        window = engine::sdl::SdlWindow::Open({"bench", WIDTH, HEIGHT}, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return false;
        }
        if (!renderer.Initialize(window->Dialect(), error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
};

void BM_WindowFrame(benchmark::State& state) {
    BenchWindow bench;
    if (!bench.Open(state)) return;
    std::unique_ptr<engine::sdl::SdlWindow>& window = bench.window;
    engine::gl::SceneRenderer& renderer = bench.renderer;
    {
        TestScene scene;
        if (!scene.loaded) {
            state.SkipWithError("the test scene didn't load");
            return;
        }
        int width = 0;
        int height = 0;
        window->DrawableSize(width, height);
        renderer.SetSize(width, height);
        scene.SetAberration(static_cast<float>(state.range(0)) / 100.0f);
        engine::RenderPipeline& pipeline = engine::RenderPipeline::Of(scene.engine);
        if (state.range(1) != 0 && !scene.UseContentRenderer()) {
            state.SkipWithError("the content names no renderer settings");
            return;
        }
        engine::DrawListBuilder drawList;
        for (auto _ : state) {
            scene.engine.Frame(1.0f / 60.0f);
            renderer.Render(drawList.Build(scene.engine.ActiveScene()), &pipeline);
            glFinish();
            window->Present();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
void BM_HeadlessFrame(benchmark::State& state) {
    TestScene scene;
    if (!scene.loaded) {
        state.SkipWithError("the test scene didn't load");
        return;
    }
    for (auto _ : state) scene.engine.Frame(1.0f / 60.0f);
    state.counters["gameSeconds"] = engine::Time::TimeSinceStart();
    state.counters["components"] = static_cast<double>(scene.engine.ActiveScene().AllComponents().size());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The test scene's draw list, filled as the window fills it after each frame (here again and
// again from one frame's scene): the walk of the components, the meshes, the ribbons' triangles
// and the transparent order.
void BM_DrawListOfTestScene(benchmark::State& state) {
    TestScene scene;
    if (!scene.loaded) {
        state.SkipWithError("the test scene didn't load");
        return;
    }
    for (int frame = 0; frame < 60; ++frame) scene.engine.Frame(1.0f / 60.0f);  // the spray is out
    engine::DrawListBuilder drawList;
    drawList.Build(scene.engine.ActiveScene());  // the list's storage reaches its size
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(drawList.Build(scene.engine.ActiveScene()).vertices.data());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
    state.counters["items"] = static_cast<double>(drawList.List().opaque.size() + drawList.List().transparent.size());
    state.counters["vertices"] = static_cast<double>(drawList.List().vertices.size());
}
BENCHMARK(BM_DrawListOfTestScene)->Unit(benchmark::kMicrosecond);

void BM_WindowInterfaceFrame(benchmark::State& state) {
    BenchWindow bench;
    if (!bench.Open(state)) return;
    engine::Screen::SetSize(WIDTH, HEIGHT);
    {
        bench::BuildScene scene(0, "riposte-window-interface-bench");
        if (!scene.Loaded()) {
            state.SkipWithError("the first scene of the build did not load");
            return;
        }
        engine::Engine& engine = scene.Engine();
        engine::gl::UiLayer layer(engine, bench.window->Dialect(),
                                  engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_SOURCE_DIR "/content")));
        engine::gl::FrameInfo frame;
        bench.window->DrawableSize(frame.width, frame.height);
        // Two seconds in: the shaders are made, the glyphs in the atlas, the openings played.
        for (int i = 0; i < 120; ++i) {
            engine.Frame(1.0f / 60.0f);
            layer.Draw(frame);
            glFinish();
        }
        bench::FrameAllocations allocations;
        for (auto _ : state) {
            allocations.Measure([&] { engine.Frame(1.0f / 60.0f); }, [&] { layer.Draw(frame); });
            glFinish();
            bench.window->Present();
        }
        allocations.Report(state);
        state.counters["triangles"] = static_cast<double>(layer.LastFrame().TriangleCount());
    }
    engine::Screen::Reset();
}

// Around the window's host: stamps the start of every frame, and waits for a frame's drawing
// before the next one starts. The game's clock advances 1/60 s a frame, as at the frame rate a
// player gets, so that the bot plays the same game as in the whole-build test however fast the
// frames are drawn.
class FrameStamps : public engine::IHost {
public:
    explicit FrameStamps(engine::IHost& inner) : _inner(inner) {}
    void CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) override {
        starts.push_back(std::chrono::steady_clock::now());
        _inner.CollectInput(frame, events);
    }
    float FrameTime(std::int64_t frame) override {
        _inner.FrameTime(frame);
        return 1.0f / 60.0f;
    }
    bool EndFrame() override {
        const bool more = _inner.EndFrame();
        glFinish();
        return more;
    }

    std::vector<std::chrono::steady_clock::time_point> starts;

private:
    engine::IHost& _inner;
};

struct BuildPlay {
    std::int64_t levelEnds = 0;
    std::int64_t won = 0;
};

// The levels of the build, which a whole-build play ends one by one.
int LevelsOf(const engine::ContentBuild& build) {
    engine::Engine scratch;
    build.ReadShared(scratch);
    return static_cast<int>(Autoplay::BuildLevels::Of(build, scratch).size());
}

// One play of the whole build in `window`, as the program's session plays it (on a fresh context,
// with a fresh record); the frames' durations are appended to `frameMs`.
BuildPlay PlayTheBuild(const engine::ContentBuild& build, int levels, engine::sdl::SdlWindow& window, engine::gl::SceneRenderer& renderer,
                       std::vector<double>& frameMs) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "riposte-window-build-bench";
    std::filesystem::remove_all(data);
    BuildPlay play;
    {
        GameSession::Setup setup;
        setup.build = &build;  // the renderer settings too: the content's full-screen pass is drawn
        setup.autoplay = true;
        setup.levels = levels;
        setup.dataDir = data;
        setup.echoLog = false;
        GameSession session(std::move(setup));
        if (!session.Loaded()) return play;
        GameSession::Devices devices;
        GameSession::Window& played = devices.window.emplace(window, renderer);
        played.pacedOutside = true;  // as fast as it draws
        FrameStamps* stamps = nullptr;
        played.around = [&stamps](engine::sdl::WindowHost& host) {
            auto stamping = std::make_unique<FrameStamps>(host);
            stamps = stamping.get();
            return GameSession::OuterHost{std::move(stamping), nullptr};
        };
        session.Start(std::move(devices));
        session.Run(60 * 60 * 60);
        play.levelEnds = session.LevelsWon() + session.LevelsLost();
        play.won = session.LevelsWon();
        // The first frames compile the shaders and fill the glyph atlas: start-up, not play.
        for (std::size_t i = 3; i < stamps->starts.size(); ++i) {
            frameMs.push_back(std::chrono::duration<double, std::milli>(stamps->starts[i] - stamps->starts[i - 1]).count());
        }
    }
    std::filesystem::remove_all(data);
    return play;
}

void BM_WindowWholeBuild(benchmark::State& state) {
    BenchWindow bench;
    if (!bench.Open(state)) return;
    const engine::ContentBuild build = engine::ContentBuild::Read(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "content");
    const int levels = LevelsOf(build);
    std::vector<double> frameMs;
    BuildPlay play;
    int plays = 0;
    for (auto _ : state) {
        // Played again until about a minute of frames has been drawn.
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
            play = PlayTheBuild(build, levels, *bench.window, bench.renderer, frameMs);
            ++plays;
            if (play.levelEnds == 0) break;
        }
    }
    if (frameMs.empty()) {
        state.SkipWithError("no frame was played");
        return;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double median = frameMs[frameMs.size() / 2];
    state.counters["plays"] = plays;
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["won_of_last_play"] = static_cast<double>(play.won);
    state.counters["level_ends_of_last_play"] = static_cast<double>(play.levelEnds);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["median_fps"] = 1000.0 / median;
}
}  // namespace

namespace bench {

std::string RegisterWindowBenchmarks() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    benchmark::RegisterBenchmark("BM_WindowFrame", BM_WindowFrame)
        ->ArgsProduct({{0, 50}, {0, 1}})
        ->ArgNames({"aberration%", "pass"})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_WindowInterfaceFrame", BM_WindowInterfaceFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_WindowWholeBuild", BM_WindowWholeBuild)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
    return "";
}

}  // namespace bench
