// The level editor's frame in its window at 1280x720, over a level of 400 walls besides the new
// level's own objects, one of them selected (its handles and the grid drawn): the editing
// engine's frame (the panels' GUI pass), the level drawn through the editor's camera with its
// post-processing, the guides and handles, the panels, shown but not paced. And the time from a
// change made in the inspector (a wall's material, written into the text, which is read and
// checked again) to the frame that shows it. Registered only where there is a display (under Xvfb
// with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer), as the other window benchmarks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/SceneEdits.h"
#include "editor/window/EditingLoop.h"
#include "editor/window/EditingView.h"
#include "engine/content/SceneFileRewriter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalFileSystem.h"
#include "engine/host/sdl/SdlWindow.h"
#include "engine/render/gl/SceneRenderer.h"

namespace {

constexpr int WALLS = 400;

// The new level with a grid of walls, 20 by 20, in front of the editor's camera.
std::string LevelOfWalls() {
    engine::SceneFileRewriter rewriter(LevelEditor::NewLevelText());
    for (int i = 0; i < WALLS; ++i) {
        const engine::Vec3 at{-10.0f + static_cast<float>(i % 20), 0.5f + static_cast<float>(i / 20) * 0.5f, 0.0f};
        rewriter.AppendToList(
            "", "objects",
            "{ \"name\": \"Wall " + std::to_string(i) + "\", \"position\": " + SceneEdits::VectorText(at) +
                ", \"scale\": [0.4, 0.4, 1], \"components\": [ { \"type\": \"Engine.Render.MeshRenderer\", \"mesh\": \"Box\", "
                "\"material\": \"Wall\" }, { \"type\": \"Engine.Physics.BoxCollider\", \"size\": [1, 1, 1] } ] }");
    }
    return rewriter.Text();
}

class EditorRig {
public:
    EditorRig() {
        _folder = std::filesystem::temp_directory_path() / ("riposte-editor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        const std::filesystem::path file = _folder / "walls.json";
        std::ofstream(file) << LevelOfWalls();
        _editor = std::make_unique<LevelEditor>(RIPOSTE_SOURCE_DIR "/content", file);
        _session = std::make_unique<EditorSession>(*_editor, _files, _out);
        _entered.emplace(_editor->Scene().GetEngine().Context());
        engine::sdl::SdlWindow::Settings settings;
        _window = engine::sdl::SdlWindow::Open(settings, _problem);
        if (!_window) return;
        _renderer = std::make_unique<engine::gl::SceneRenderer>();
        if (!_renderer->Initialize(_window->Dialect(), _problem)) return;
        _view = std::make_unique<EditingView>(*_editor, *_session, _window->Dialect(), std::vector<EditorCommand>{});
        _loop = std::make_unique<EditingLoop>(*_editor, *_view, *_window, *_renderer);
        _loop->Host().SetPaced(false);
        _editor->Select("Wall 210");
        _ready = true;
    }
    ~EditorRig() {
        _loop.reset();
        _view.reset();
        _renderer.reset();
        _window.reset();
        _entered.reset();
        _session.reset();
        _editor.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    bool Ready() const { return _ready; }
    const std::string& Problem() const { return _problem; }
    LevelEditor& Editor() { return *_editor; }
    void Frame() { _loop->Step(); }

private:
    std::filesystem::path _folder;
    engine::LocalFileSystem _files;
    std::ostringstream _out;
    std::unique_ptr<LevelEditor> _editor;
    std::unique_ptr<EditorSession> _session;
    std::optional<engine::EngineContext::Scope> _entered;
    std::unique_ptr<engine::sdl::SdlWindow> _window;
    std::unique_ptr<engine::gl::SceneRenderer> _renderer;
    std::unique_ptr<EditingView> _view;
    std::unique_ptr<EditingLoop> _loop;
    std::string _problem;
    bool _ready = false;
};

void BM_EditorFrame(benchmark::State& state) {
    EditorRig rig;
    if (!rig.Ready()) {
        state.SkipWithError(rig.Problem().c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) rig.Frame();  // the panels laid out, the shaders warm
    for (auto _ : state) rig.Frame();
    state.counters["objects"] = static_cast<double>(rig.Editor().Scene().Scene().Objects().size());
}

void BM_EditorInspectorChangeToFrame(benchmark::State& state) {
    EditorRig rig;
    if (!rig.Ready()) {
        state.SkipWithError(rig.Problem().c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) rig.Frame();
    bool floor = false;
    for (auto _ : state) {
        // Component 1 of a wall is its mesh renderer (0 is its transform).
        floor = !floor;
        if (!rig.Editor().SetField("Wall 210", 1, "material", floor ? "\"Floor\"" : "\"Wall\""))
            state.SkipWithError(rig.Editor().Problem().c_str());
        rig.Frame();
    }
}

const bool REGISTERED = [] {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    benchmark::RegisterBenchmark("BM_EditorFrame", BM_EditorFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_EditorInspectorChangeToFrame", BM_EditorInspectorChangeToFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
