#pragma once
// What the editor's window draws while editing, made on the editing engine (the engine of the
// level's reading): its own scene, live, with the free-look camera and the editor's component;
// the guides' layer (the level's guides and the handles) and the panels' layer. The window loop
// (EditorWindow) and the editor's frame benchmark both draw through it.
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/EditorScript.h"
#include "engine/render/gl/ShaderSource.h"

class EditorSession;
class EditorShell;
class LevelEditor;

namespace engine {
class Engine;
}

namespace engine::gl {
class IDrawLayer;
class ImGuiImmediateGui;
class ImGuiLayer;
}  // namespace engine::gl

class EditingView {
public:
    // With the editing engine's context current and the window's GL context current.
    EditingView(LevelEditor& editor, EditorSession& session, engine::gl::GlslDialect dialect, std::vector<EditorCommand> script);
    ~EditingView();

    EditorShell& Shell() { return *_shell; }
    engine::gl::ImGuiImmediateGui& Gui() { return *_gui; }
    // In drawing order: the guides, then the panels.
    std::vector<engine::gl::IDrawLayer*> Layers();

private:
    engine::gl::ImGuiImmediateGui* _gui = nullptr;
    EditorShell* _shell = nullptr;
    std::unique_ptr<engine::gl::IDrawLayer> _guides;
    std::unique_ptr<engine::gl::ImGuiLayer> _panels;
};
