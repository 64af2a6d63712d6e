// A frame of the window's test scene (floor, walls, the player with its trail and aim line, a
// looping spray, a see-through pane), 1280x720: the engine's frame and the drawing with its
// post-processing, waited for to the end (glFinish) and shown, but not paced; with the render
// pipeline's commands carried out, its renderer bare or with the content's renderer settings
// (the vignette's full-screen pass: two full-screen draws and a temporary target). Beside it the same
// frame headless. Needs a display (under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software
// renderer); without one the window benchmark reports an error and the headless one still runs.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "engine/content/ContentBuild.h"
#include "engine/content/SceneFileReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererSettings.h"
#include "engine/render/gl/SceneRenderer.h"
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
        engine.Scenes().Add("dash-scene", [&](engine::Scene& scene) { engine::SceneFileReader::ReadText(text, file.string(), scene, engine); });
        loaded = engine.LoadSceneNow(0);
    }

    // The pipeline's renderer as the content configures it; false when the content names none.
    bool UseContentRenderer() {
        const engine::ContentBuild build = engine::ContentBuild::Read(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "content");
        build.ReadShared(engine);
        if (!build.Renderer()) return false;
        auto* settings = dynamic_cast<engine::RendererSettings*>(engine.Assets().Find(*build.Renderer()));
        if (!settings) return false;
        engine::RenderPipeline::Of(engine).UseSettings(*settings);
        return true;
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

void BM_WindowFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::Open({"bench", WIDTH, HEIGHT}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::gl::SceneRenderer renderer;
    if (!renderer.Initialize(window->Dialect(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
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
        engine::RenderPipeline::Of(scene.engine);
        if (state.range(1) != 0 && !scene.UseContentRenderer()) {
            state.SkipWithError("the content names no renderer settings");
            return;
        }
        for (auto _ : state) {
            scene.engine.Frame(1.0f / 60.0f);
            renderer.Render(scene.engine.ActiveScene());
            glFinish();
            window->Present();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 50}, {0, 1}})
    ->ArgNames({"aberration%", "pass"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

}  // namespace
