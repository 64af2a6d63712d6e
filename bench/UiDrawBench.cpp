// The user interface of a frame turned into triangles, as the window's layer does before drawing:
// a HUD of images (the charge row, a slider) and labels with tags, at 1280x720; a label typed a
// letter a frame; the text layout alone; and each scene of the content's build as the game shows
// it, idle: the engine's frame and its interface drawn, with the allocations of each. Glyphs are
// in the atlas after the first frame, so this is the steady state.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BuildScene.h"
#include "FrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/ui/FontSet.h"
#include "engine/render/gl/ui/GlyphAtlas.h"
#include "engine/render/gl/ui/TextLayout.h"
#include "engine/render/gl/ui/UiDrawList.h"
#include "engine/render/gl/ui/UiSceneDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Screen.h"

namespace {

// The anchors and the pivot all lie at the parent's (0, 0) corner, so `at` is a plain offset from
// that corner and `size` is the full size, not an addition to a stretched one. The first charge,
// at (40, 630) and 50 by 50, spans 40 to 90 across and 630 to 680 up.
engine::SceneObject& Element(engine::Scene& scene, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& object = scene.CreateObject("Element", &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

void BM_UiFrameToTriangles(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);
    engine::Scene& scene = engine.ActiveScene();
    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    for (int i = 0; i < 3; ++i) {
        auto& charge =
            Element(scene, canvas.GetTransform(), {40.0f + 60.0f * static_cast<float>(i), 630}, {50, 50}).AddComponent<engine::Image>();
        charge.SetType(engine::ImageType::Filled);
        charge.SetFillMethod(engine::FillMethod::Radial);
        charge.SetFillAmount(0.2f + 0.3f * static_cast<float>(i));
    }
    for (int i = 0; i < labels; ++i) {
        auto& label = Element(scene, canvas.GetTransform(), {40, 500.0f - 40.0f * static_cast<float>(i)}, {900, 40})
                          .AddComponent<engine::RichTextLabel>();
        label.SetText("<b>Level 3</b> cleared in <color=#ff5050>12.4</color> s <size=24>(best 11.9)</size>");
    }
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_SOURCE_DIR "/content"));
    engine::gl::GlyphAtlas atlas;
    engine::gl::SpriteAtlas pictures;
    engine::gl::UiSceneDrawer drawer(fonts, atlas, pictures);
    engine::gl::UiDrawList list;
    drawer.Build(scene, {1280, 720}, {1280, 720}, list);  // fills the atlas
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        drawer.Build(scene, {1280, 720}, {1280, 720}, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    engine::Screen::Reset();
}
BENCHMARK(BM_UiFrameToTriangles)->Arg(1)->Arg(10)->Arg(40);

// The feedback screen's way: a tagged message shown a letter more each frame, started over before
// it runs out; each frame reads and lays the label out again.
void BM_TypedLabelToTriangles(benchmark::State& state) {
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);
    engine::Scene& scene = engine.ActiveScene();
    auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::Canvas>();
    auto& label = Element(scene, canvas.GetTransform(), {40, 100}, {1200, 500}).AddComponent<engine::RichTextLabel>();
    std::string message;
    for (int i = 0; i < 20; ++i) message += "Thank you for <b>playing</b>, <color=#ff5050>all</color> of it! ";
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_SOURCE_DIR "/content"));
    engine::gl::GlyphAtlas atlas;
    engine::gl::SpriteAtlas pictures;
    engine::gl::UiSceneDrawer drawer(fonts, atlas, pictures);
    engine::gl::UiDrawList list;
    std::size_t shown = 0;
    std::string typed;
    auto typeALetter = [&] {
        shown = shown >= message.size() ? 1 : shown + 1;
        typed.assign(message, 0, shown);
        label.SetText(typed);
    };
    for (std::size_t i = 0; i < message.size(); ++i) {  // once through: the glyphs are in the atlas
        typeALetter();
        drawer.Build(scene, {1280, 720}, {1280, 720}, list);
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        typeALetter();
        drawer.Build(scene, {1280, 720}, {1280, 720}, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    engine::Screen::Reset();
}
BENCHMARK(BM_TypedLabelToTriangles);

// Scene `range(0)` of the content's build, loaded as the game loads it and left to run (nobody
// plays): a frame of the engine, then its interface into triangles.
void BM_BuildSceneFrameWithInterface(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    {
        bench::BuildScene scene(static_cast<int>(state.range(0)), "riposte-interface-bench");
        if (!scene.Loaded()) {
            state.SkipWithError("the scene did not load");
            return;
        }
        engine::Engine& engine = scene.Engine();
        const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_SOURCE_DIR "/content"));
        engine::gl::GlyphAtlas atlas;
        engine::gl::SpriteAtlas pictures;
        engine::gl::UiSceneDrawer drawer(fonts, atlas, pictures);
        engine::gl::UiDrawList list;
        // Two seconds in: the level's openings (panels, transitions) have played.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Frame(1.0f / 60.0f);
            drawer.Build(engine.ActiveScene(), {1280, 720}, {1280, 720}, list);
        }
        bench::FrameAllocations allocations;
        for (auto _ : state) {
            allocations.Measure([&] { engine.Frame(1.0f / 60.0f); },
                                [&] {
                                    drawer.Build(engine.ActiveScene(), {1280, 720}, {1280, 720}, list);
                                });
        }
        allocations.Report(state);
        state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    }
    engine::Screen::Reset();
}
BENCHMARK(BM_BuildSceneFrameWithInterface)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutOfATaggedLine(benchmark::State& state) {
    const engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_SOURCE_DIR "/content"));
    const auto runs =
        engine::RichTextParser::Parse("<b>Level 3</b> cleared in <color=#ff5050>12.4</color> s <size=24>(best 11.9)</size>", {});
    for (auto _ : state) {
        auto layout = engine::gl::TextLayout::Lay(runs, fonts, engine::TextAlignment::Left, {{0, 0}, {900, 40}});
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_TextLayoutOfATaggedLine);

}  // namespace
