#include "editor/window/EditorShell.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <imgui.h>

#include "Ingame/AI/AiPatrolController.h"
#include "Support/FreeLookCamera.h"
#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "editor/LevelFraming.h"
#include "editor/ObjectPicker.h"
#include "editor/window/InspectorPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Guides.h"
#include "engine/render/gl/ui/ImGuiImmediateGui.h"
#include "engine/ui/Screen.h"

namespace {

const engine::ColorRGBA SELECTION_COLOR{1.0f, 0.85f, 0.2f, 1.0f};
const engine::ColorRGBA HANDLE_COLOR{0.3f, 0.9f, 1.0f, 1.0f};
const engine::ColorRGBA GRID_COLOR{1.0f, 1.0f, 1.0f, 0.18f};
const engine::ColorRGBA FAULT_COLOR{1.0f, 0.3f, 0.25f, 1.0f};
const engine::ColorRGBA ROUTE_COLOR{0.5f, 1.0f, 0.5f, 1.0f};
constexpr float STATUS_HEIGHT = 30.0f;
constexpr float GRID_BOX_WIDTH = 70.0f;
// Narrower than this, the panels share one tabbed box under the level (a phone held upright).
constexpr float NARROW_WIDTH = 700.0f;
constexpr int GRID_LINES = 10;        // on each side of the selection
constexpr float CLICK_PIXELS = 3.0f;  // a press that moves less is a click
// World units to what two fingers steer when the camera does not look at the level's plane.
constexpr float FALLBACK_STEER_DISTANCE = 10.0f;

engine::Vec2 Mouse(const engine::KeyboardMouseInput& input) { return input.MousePosition(); }

// Where the panels go on a screen of that size, and the part of it they leave to the level.
struct PanelLayout {
    bool narrow = false;                            // one tabbed box under the level (a phone held upright)
    engine::GuiRect panels;                         // narrow: the tabbed box
    engine::GuiRect hierarchy, palette, inspector;  // wide: beside the level
    engine::GuiRect status;
    engine::GuiRect level;  // what the panels leave free
};

PanelLayout LayoutFor(float width, float height, float toolbarHeight) {
    PanelLayout layout;
    layout.status = {0, height - STATUS_HEIGHT, width, STATUS_HEIGHT};
    layout.narrow = width < NARROW_WIDTH;
    if (layout.narrow) {
        const float boxHeight = std::round(height * 0.42f);
        layout.panels = {0, height - STATUS_HEIGHT - boxHeight, width, boxHeight};
        layout.level = {0, toolbarHeight, width, std::max(1.0f, layout.panels.y - toolbarHeight)};
        return layout;
    }
    const float side = std::min(300.0f, std::round(width * 0.24f));
    const float inspector = std::min(380.0f, std::round(width * 0.3f));
    const float middle = height - toolbarHeight - STATUS_HEIGHT;
    const float hierarchy = std::round(middle * 0.62f);
    layout.hierarchy = {0, toolbarHeight, side, hierarchy};
    layout.palette = {0, toolbarHeight + hierarchy, side, middle - hierarchy};
    layout.inspector = {width - inspector, toolbarHeight, inspector, middle};
    layout.level = {side, toolbarHeight, std::max(1.0f, width - side - inspector), std::max(1.0f, middle)};
    return layout;
}

// Puts the next toolbar item on the row of the last when `width` more fits there; else it starts
// a row of its own (a narrow window wraps the toolbar instead of cutting it off).
void NextOnRow(float width) {
    const float rightOfLast = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x;
    const float rowEnd = ImGui::GetWindowContentRegionMax().x;
    if (rightOfLast + ImGui::GetStyle().ItemSpacing.x + width <= rowEnd) ImGui::SameLine();
}

float ButtonWidth(const char* label) { return ImGui::CalcTextSize(label, nullptr, true).x + ImGui::GetStyle().FramePadding.x * 2; }

void WindowAt(engine::gl::ImGuiImmediateGui& gui, const char* title, const engine::GuiRect& area, const std::function<void()>& content,
              bool titleBar = true) {
    gui.Window(title, {area.x, area.y}, {area.width, area.height}, content, titleBar);
}

}  // namespace

void EditorShell::Link(LevelEditor& editor, EditorSession& session, engine::gl::ImGuiImmediateGui& gui, engine::Transform& camera,
                       std::vector<EditorCommand> script) {
    _editor = &editor;
    _session = &session;
    _gui = &gui;
    _camera = &camera;
    _script = std::move(script);
}

EditorShell::Request EditorShell::TakeRequest() { return std::exchange(_request, Request::None); }

std::optional<engine::CameraProjection> EditorShell::Camera() const {
    const auto* camera = _camera ? _camera->GetSceneObject().GetComponent<engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return engine::CameraProjection::Of(*camera,
                                        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
}

void EditorShell::OnFrame() {
    if (!_editor) return;
    FrameLevel();
    RunScript();
    HandlePointer();
    HandleKeys();
}

void EditorShell::FrameLevel() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::GuiRect free = LayoutFor(width, height, _toolbarHeight).level;
    // Only when the free part changes (the window opened, turned or resized, the toolbar wrapped):
    // in between the camera is the designer's to fly.
    if (_framedFor == free) return;
    _framedFor = free;
    auto* camera = _camera ? _camera->GetSceneObject().GetComponent<engine::Camera>() : nullptr;
    const std::optional<engine::Bounds> level = LevelFraming::SeenBoundsOf(_editor->Scene().Scene());
    if (!camera || !level) return;
    PutCameraAt(LevelFraming::PositionFor(*level, _camera->Rotation(), camera->FieldOfView(), {width, height}, free));
}

void EditorShell::PutCameraAt(engine::Vec3 position) {
    _camera->SetPosition(position);
    // The free-look camera glides from where it holds itself to be: it starts over from here.
    for (const auto& component : _camera->GetSceneObject().Components()) {
        if (auto* flying = dynamic_cast<Support::FreeLookCamera*>(component.get()); flying && flying->Enabled()) {
            flying->SetEnabled(false);
            flying->SetEnabled(true);
        }
    }
}

void EditorShell::Steer(engine::Vec2 pan, float zoom) {
    auto* camera = _camera ? _camera->GetSceneObject().GetComponent<engine::Camera>() : nullptr;
    if (!camera || !(zoom > 0.0f) || engine::Screen::Height() <= 0) return;
    // The level's plane (z = 0) is what the fingers hold: the camera moves so that the point under
    // them stays under them.
    const engine::Vec3 forward = _camera->Forward();
    const float ahead = std::abs(forward.z) > 1e-3f ? -_camera->Position().z / forward.z : 0.0f;
    const float distance = ahead > 0.0f ? ahead : FALLBACK_STEER_DISTANCE;
    const float unitsPerPixel =
        2.0f * distance * std::tan(camera->FieldOfView() * 0.5f * engine::DEG_TO_RAD) / static_cast<float>(engine::Screen::Height());
    engine::Vec3 position = _camera->Position() - _camera->Right() * (pan.x * unitsPerPixel) - _camera->Up() * (pan.y * unitsPerPixel);
    // Fingers parting bring the plane closer by their spread's ratio, never through it.
    position += forward * (distance * (1.0f - 1.0f / zoom));
    PutCameraAt(position);
}

void EditorShell::RunScript() {
    // One command a frame, so that a scripted session is seen in the window as it goes.
    if (ScriptDone() || !_scriptProblem.empty()) return;
    const EditorCommand& command = _script[_nextCommand++];
    if (command.words[0] == "play" || command.words[0] == "bot") {
        // Played in the window, for as many frames as a "frames" line after it gives.
        _request = command.words[0] == "play" ? Request::Play : Request::PlayWithBot;
        _playFrames.reset();
        if (!ScriptDone() && _script[_nextCommand].words[0] == "frames") {
            _playFrames = std::stoll(_script[_nextCommand++].words[1]);
        }
        return;
    }
    if (const auto camera = Camera()) _session->SetCamera(*camera);
    std::string problem;
    if (!_session->Do(command, problem)) {
        _scriptProblem = command.where + ": " + problem;
        _request = Request::Leave;
    }
}

bool EditorShell::HandlesOfSelection(engine::Vec3& center, engine::Vec3& corner) const {
    engine::SceneObject* selected = _editor->SelectedObject();
    if (!selected) return false;
    engine::Bounds box = ObjectPicker::BoundsOf(*selected);
    if (box.extents == engine::Vec3{})
        box = engine::Bounds(selected->GetTransform().Position(), engine::Vec3::One() * (2 * ObjectPicker::MARKER_EXTENT));
    center = selected->GetTransform().Position();
    corner = box.Max();
    return true;
}

void EditorShell::HandlePointer() {
    const engine::KeyboardMouseInput& input = engine::KeyboardMouseInput::Of(GetEngine());
    const std::optional<engine::CameraProjection> camera = Camera();
    if (!camera) return;
    const engine::Vec2 pointer = Mouse(input);
    if (_drag) {
        engine::SceneObject* dragged = _editor->Scene().Scene().Find(_dragged);
        const bool move = _drag->GetKind() == HandleDrag::Kind::Move;
        // A move goes by whole grid steps, so that what sits on a floor off the grid stays on it.
        const engine::Vec3 value = move ? _drag->Start() + _editor->Snapped(_drag->ValueAt(*camera, pointer) - _drag->Start())
                                        : _editor->Snapped(_drag->ValueAt(*camera, pointer));
        // Shown on the scene's reading as it goes; one change of the text when it is let go.
        if (dragged && move) dragged->GetTransform().SetLocalPosition(value);
        if (dragged && !move) dragged->GetTransform().SetLocalScale(value);
        if (input.GetMouseButtonUp(engine::MouseButton::Left) || !input.GetMouseButton(engine::MouseButton::Left)) {
            _drag.reset();
            // A click without a drag only selects: nothing is put on the grid that was not moved.
            if ((pointer - _pressedAt).Magnitude() < CLICK_PIXELS) {
                _editor->Scene().Read(_editor->Document().File(), _editor->Document().Text());
            } else if (move) {
                _editor->Move(_dragged, value);
            } else {
                _editor->Resize(_dragged, value);
            }
        }
        return;
    }
    if (!input.GetMouseButtonDown(engine::MouseButton::Left) || _gui->WantsPointer()) return;
    _pressedAt = pointer;

    // A handle of the selection first: it lies over the object.
    engine::Vec3 center, corner;
    if (HandlesOfSelection(center, corner)) {
        auto near = [&](engine::Vec3 world) {
            const std::optional<engine::Vec2> at = camera->WorldToScreen(world);
            return at && (*at - pointer).Magnitude() <= HandleDrag::GRAB_PIXELS;
        };
        engine::SceneObject& selected = *_editor->SelectedObject();
        if (near(corner)) {
            _drag.emplace(HandleDrag::Kind::Resize, corner, selected.GetTransform().LocalScale(), ObjectPicker::BoundsOf(selected).center);
            _dragged = _editor->Selected();
            return;
        }
        if (near(center)) {
            _drag.emplace(HandleDrag::Kind::Move, center, selected.GetTransform().LocalPosition());
            _dragged = _editor->Selected();
            return;
        }
    }
    if (!_placing.empty()) {
        // A palette entry goes where the press meets the level's plane (z = 0).
        const engine::ScreenRay ray = camera->ScreenPointToRay(pointer);
        if (std::abs(ray.direction.z) > 1e-4f) {
            const engine::Vec3 at = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
            _editor->Place(_placing, _editor->Snapped(at));
        }
        _placing.clear();
        return;
    }
    // A press on a thing selects it, and dragging it from there moves it. It is held where it was
    // pressed (in the plane through its origin), so that it does not jump to put its origin there.
    if (_editor->SelectAt(camera->ScreenPointToRay(pointer))) {
        engine::SceneObject& selected = *_editor->SelectedObject();
        const engine::Vec3 origin = selected.GetTransform().Position();
        _drag.emplace(HandleDrag::Kind::Move, HandleDrag::OnPlane(*camera, pointer, origin).value_or(origin),
                      selected.GetTransform().LocalPosition());
        _dragged = _editor->Selected();
    }
}

void EditorShell::HandleKeys() {
    const engine::KeyboardMouseInput& input = engine::KeyboardMouseInput::Of(GetEngine());
    if (_gui->WantsKeyboard()) return;
    const bool control = input.GetKeyForGui(engine::KeyCode::LeftControl) || input.GetKeyForGui(engine::KeyCode::RightControl);
    const bool shift = input.GetKeyForGui(engine::KeyCode::LeftShift) || input.GetKeyForGui(engine::KeyCode::RightShift);
    auto pressed = [&](engine::KeyCode key) { return input.GetKeyDownForGui(key); };
    if (control && pressed(engine::KeyCode::Z)) shift ? _editor->Redo() : _editor->Undo();
    if (control && pressed(engine::KeyCode::Y)) _editor->Redo();
    if (control && pressed(engine::KeyCode::S)) _editor->Save(_session->Files());
    if (control && pressed(engine::KeyCode::D) && !_editor->Selected().empty()) _editor->Duplicate(_editor->Selected());
    if (pressed(engine::KeyCode::Backspace) && !_editor->Selected().empty()) _editor->Delete(_editor->Selected());
    if (!control && pressed(engine::KeyCode::G)) _editor->SetSnapToGrid(!_editor->SnapToGrid());
}

void EditorShell::DrawHandles(engine::Guides& guides) {
    if (!_editor) return;
    engine::Scene& scene = _editor->Scene().Scene();
    // Entries in fault, in red: where the checker found what the status line says.
    guides.SetColor(FAULT_COLOR, "an entry the checker finds at fault");
    for (const auto& object : scene.Objects()) {
        if (&_editor->Scene().EntryObject(*object) != object.get()) continue;
        if (_editor->Scene().FindingsOf(*object).empty()) continue;
        const engine::Bounds box = ObjectPicker::BoundsOf(*object);
        guides.DrawWireBox(box.center, box.Size() + engine::Vec3::One() * 0.1f);
    }
    engine::SceneObject* selected = _editor->SelectedObject();
    if (!selected) return;
    engine::Vec3 center, corner;
    HandlesOfSelection(center, corner);
    const engine::Bounds box = ObjectPicker::BoundsOf(*selected);
    guides.SetColor(SELECTION_COLOR, "the selection");
    guides.DrawWireBox(box.extents == engine::Vec3{} ? center : box.center,
                       box.extents == engine::Vec3{} ? engine::Vec3::One() * (2 * ObjectPicker::MARKER_EXTENT) : box.Size());
    guides.SetColor(HANDLE_COLOR, "handles: the middle moves, the corner resizes");
    guides.DrawSphere(center, 0.18f);
    guides.DrawSphere(corner, 0.14f);
    if (_editor->SnapToGrid()) {
        guides.SetColor(GRID_COLOR, "the grid things snap to");
        const float step = _editor->Grid();
        const float half = step * GRID_LINES;
        const float cx = std::round(center.x / step) * step;
        const float cy = std::round(center.y / step) * step;
        for (int i = -GRID_LINES; i <= GRID_LINES; ++i) {
            guides.DrawLine({cx + i * step, cy - half, center.z}, {cx + i * step, cy + half, center.z});
            guides.DrawLine({cx - half, cy + i * step, center.z}, {cx + half, cy + i * step, center.z});
        }
    }
    // A selected enemy's route, point to point.
    if (const auto* patrol = selected->GetComponentInChildren<Ingame::AI::AiPatrolController>(true)) {
        guides.SetColor(ROUTE_COLOR, "the selected enemy's patrol route");
        const auto& points = patrol->PatrolPoints();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (points[i] && points[i + 1]) guides.DrawLine(points[i]->Position(), points[i + 1]->Position());
        }
    }
}

void EditorShell::OnGui() {
    if (!_editor || !_gui) return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const PanelLayout layout = LayoutFor(width, height, _toolbarHeight);
    WindowAt(
        *_gui, "Toolbar", {0, 0, width, _toolbarHeight}, [this] { DrawToolbar(); }, false);
    if (layout.narrow) {
        // Upright phone: the level on top, one tabbed box of panels below it.
        WindowAt(*_gui, "Panels", layout.panels, [this] {
            if (!ImGui::BeginTabBar("panels")) return;
            if (ImGui::BeginTabItem("Inspector")) {
                InspectorPanel::Draw(*_editor);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Hierarchy")) {
                DrawHierarchy();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Palette")) {
                DrawPalette();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        });
    } else {
        WindowAt(*_gui, "Hierarchy", layout.hierarchy, [this] { DrawHierarchy(); });
        WindowAt(*_gui, "Palette", layout.palette, [this] { DrawPalette(); });
        WindowAt(*_gui, "Inspector", layout.inspector, [this] { InspectorPanel::Draw(*_editor); });
    }
    WindowAt(
        *_gui, "Status", layout.status,
        [this] {
            const auto& findings = _editor->Scene().Findings();
            if (!findings.empty()) {
                ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 90, 255));
                ImGui::Text("%zu finding%s: %s", findings.size(), findings.size() == 1 ? "" : "s", findings.front().Text().c_str());
                ImGui::PopStyleColor();
            } else {
                ImGui::TextUnformatted(_editor->Status().empty() ? "ready" : _editor->Status().c_str());
            }
            if (_asking) DrawLeaveQuestion();
        },
        false);
}

void EditorShell::DrawToolbar() {
    if (ImGui::Button("Save")) _editor->Save(_session->Files());
    NextOnRow(ButtonWidth("Undo"));
    if (ImGui::Button("Undo")) _editor->Undo();
    NextOnRow(ButtonWidth("Redo"));
    if (ImGui::Button("Redo")) _editor->Redo();
    if (_download && _open) {
        NextOnRow(ButtonWidth("Download"));
        if (ImGui::Button("Download")) _download();
        NextOnRow(ButtonWidth("Open"));
        if (ImGui::Button("Open")) _open();
    }
    if (_triesOffered) {
        NextOnRow(ButtonWidth("Play"));
        if (ImGui::Button("Play")) _request = Request::Play;
        NextOnRow(ButtonWidth("Bot"));
        if (ImGui::Button("Bot")) _request = Request::PlayWithBot;
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    NextOnRow(ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize("Snap").x);
    bool snap = _editor->SnapToGrid();
    if (ImGui::Checkbox("Snap", &snap)) _editor->SetSnapToGrid(snap);
    NextOnRow(GRID_BOX_WIDTH);
    ImGui::SetNextItemWidth(GRID_BOX_WIDTH);
    float grid = _editor->Grid();
    if (ImGui::InputFloat("##grid", &grid, 0, 0, "%.2f", ImGuiInputTextFlags_EnterReturnsTrue)) _editor->SetGrid(grid);
    // Measured as if unsaved: the mark coming and going never moves the title to another row (nor
    // the camera with it).
    NextOnRow(ImGui::CalcTextSize(_editor->Title().c_str()).x + (_editor->Document().Unsaved() ? 0.0f : ImGui::CalcTextSize(" *").x));
    ImGui::TextUnformatted(_editor->Title().c_str());
    // As tall as its rows, from the next frame on: the panels and the level's part follow it.
    const float rows = ImGui::GetItemRectMax().y - ImGui::GetWindowPos().y + style.WindowPadding.y;
    _toolbarHeight = std::max(EditorShell::TOOLBAR_HEIGHT, std::ceil(rows));
}

void EditorShell::DrawHierarchy() {
    // Entries only: what a template's copy holds is the template's file to edit.
    const std::string selected = _editor->Selected();
    std::string reparentTo;
    std::function<void(engine::SceneObject&)> row = [&](engine::SceneObject& object) {
        const std::string path = object.GetTransform().Path();
        const bool entry = &_editor->Scene().EntryObject(object) == &object;
        if (!entry) return;
        bool hasChildren = false;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            hasChildren = hasChildren || &_editor->Scene().EntryObject(object.ChildObject(i)) == &object.ChildObject(i);
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
        if (!hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
        if (path == selected) flags |= ImGuiTreeNodeFlags_Selected;
        const bool faulty = !_editor->Scene().FindingsOf(object).empty();
        if (faulty) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 110, 90, 255));
        const bool open = ImGui::TreeNodeEx(path.c_str(), flags, "%s", object.Name().c_str());
        if (faulty) ImGui::PopStyleColor();
        if (ImGui::IsItemClicked()) _editor->Select(path);
        // Drag a row onto another to put it under that one.
        if (ImGui::BeginDragDropSource()) {
            ImGui::SetDragDropPayload("object", path.c_str(), path.size() + 1);
            ImGui::TextUnformatted(object.Name().c_str());
            ImGui::EndDragDropSource();
        }
        if (ImGui::BeginDragDropTarget()) {
            if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload("object")) {
                reparentTo = std::string(static_cast<const char*>(payload->Data)) + "\n" + path;
            }
            ImGui::EndDragDropTarget();
        }
        if (open) {
            for (std::size_t i = 0; i < object.ChildCount(); ++i) row(object.ChildObject(i));
            ImGui::TreePop();
        }
    };
    for (engine::SceneObject* root : _editor->Scene().Scene().RootObjects()) row(*root);
    if (!selected.empty()) {
        ImGui::Separator();
        if (ImGui::Button("Duplicate")) _editor->Duplicate(selected);
        ImGui::SameLine();
        if (ImGui::Button("Delete")) _editor->Delete(selected);
        ImGui::SameLine();
        if (ImGui::Button("To the root")) _editor->Reparent(selected, "");
        engine::SceneObject* object = _editor->SelectedObject();
        if (object && object->GetComponentInChildren<Ingame::AI::AiPatrolController>(true)) {
            if (ImGui::Button("Add patrol point")) _editor->AddPatrolPoint(selected);
            ImGui::SameLine();
            if (ImGui::Button("Add detection area")) _editor->AddDetectionArea(selected);
        }
    }
    if (!reparentTo.empty()) {
        const std::size_t split = reparentTo.find('\n');
        _editor->Reparent(reparentTo.substr(0, split), reparentTo.substr(split + 1));
    }
}

void EditorShell::DrawPalette() {
    ImGui::PushTextWrapPos(0.0f);  // within a phone's width too
    ImGui::TextDisabled("Choose, then click in the level to place.");
    ImGui::PopTextWrapPos();
    for (const std::string& name : _editor->Palette()) {
        if (ImGui::Selectable(name.c_str(), name == _placing)) _placing = name == _placing ? std::string() : name;
    }
}

void EditorShell::DrawLeaveQuestion() {
    ImGui::OpenPopup("Leave the editor?");
    if (ImGui::BeginPopupModal("Leave the editor?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("%s has unsaved changes.", _editor->Document().File().filename().string().c_str());
        if (ImGui::Button("Save and leave")) {
            if (_editor->Save(_session->Files())) _request = Request::Leave;
            _asking = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Leave without saving")) {
            _request = Request::Leave;
            _asking = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Keep editing")) _asking = false;
        ImGui::EndPopup();
    }
}
