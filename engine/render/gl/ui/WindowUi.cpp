/*
 * Sets up the window's layers around one immediate-mode GUI, which is registered with the engine
 * and shared by the overlays and the console.
 */
#include "engine/render/gl/ui/WindowUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"

namespace engine::gl {

namespace {
ImGuiImmediateGui& GuiOf(Engine& engine, const std::filesystem::path& fontFile) {
    // A GUI already registered is reused as it is, and `fontFile` then has no effect.
    if (auto* existing = engine.GetSystem<ImGuiImmediateGui>()) return *existing;
    if (engine.GetSystem<IImmediateGui>()) {
        Log::Warning("Another immediate-mode GUI was made before the window's: the console is not drawn");
    }
    // Reached even after the warning, so the layers get a GUI of the type they need.
    return engine.AddSystem<ImGuiImmediateGui>(fontFile.string());
}
}  // namespace

WindowUi::WindowUi(Engine& engine, GlslDialect dialect, const std::filesystem::path& contentFolder)
    : _ui(engine, dialect, FontSet::DejaVuSans(FontSet::FolderOf(contentFolder))),
      _gui(GuiOf(engine, FontSet::FolderOf(contentFolder) / FontSet::REGULAR_FILE)),
      _overlay(engine, dialect, &_gui),
      _frameTimes(engine, _gui),
      _contentErrors(_gui),
      _console(_gui, dialect) {
    _overlay.Drawer().AddAidKey("F3", "show or hide the frame times");
}

}  // namespace engine::gl
