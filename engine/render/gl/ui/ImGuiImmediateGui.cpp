#include "engine/render/gl/ui/ImGuiImmediateGui.h"

#include <algorithm>
#include <fstream>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyboardMouseInput.h"
#include "engine/ui/Screen.h"

namespace engine::gl {

namespace {

// ImGui's keys as the engine's key codes (its key array is indexed by our codes).
struct KeyPair {
    ImGuiKey imgui;
    KeyCode key;
};
constexpr KeyPair KEYS[] = {
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},
    {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},
    {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},
    {ImGuiKey_Z, KeyCode::Z},
};

ImU32 Packed(ColorRGBA c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Makes this GUI's context current for the length of a call, and puts the previous one back.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(context); }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};

// ImGui selects a single-line field's whole text when code gives it the keyboard, so the next key
// would replace a half-typed command; the caret goes to the end instead.
int CaretToEnd(ImGuiInputTextCallbackData* data) {
    bool& pending = *static_cast<bool*>(data->UserData);
    if (pending) {
        data->CursorPos = data->BufTextLen;
        data->SelectionStart = data->SelectionEnd = data->BufTextLen;
        pending = false;
    }
    return 0;
}

}  // namespace

ImGuiImmediateGui::ImGuiImmediateGui(Engine& engine, const std::string& fontFile) : _engine(engine) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const KeyPair& pair : KEYS) io.KeyMap[pair.imgui] = static_cast<int>(pair.key);
    // ImGui reads a font file on its own and stops at an assertion when it is missing: look first.
    const bool readable = static_cast<bool>(std::ifstream(fontFile, std::ios::binary));
    if (!readable || !io.Fonts->AddFontFromFileTTF(fontFile.c_str(), FONT_SIZE)) {
        Log::Warning("The console's font " + fontFile + " could not be read: ImGui's own font is used");
        io.Fonts->AddFontDefault();
        _fallbackFont = true;
    }
    io.Fonts->Build();
    ImGui::StyleColorsDark();
    ImGui::SetCurrentContext(previous);
}

ImGuiImmediateGui::~ImGuiImmediateGui() { ImGui::DestroyContext(_context); }

void ImGuiImmediateGui::TypeText(std::string_view utf8) {
    const ContextScope scope(_context);
    const std::string text(utf8);
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
}

void ImGuiImmediateGui::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);  // ImGui refuses a zero step
    const KeyboardMouseInput& input = KeyboardMouseInput::Of(_engine);
    // Our mouse is y up from the bottom; ImGui's from the top.
    const Vec2 mouse = input.MousePosition();
    io.MousePos = ImVec2(mouse.x, static_cast<float>(Screen::Height()) - mouse.y);
    // As with keys below: a click pressed and let go between two frames still presses a button.
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        io.MouseDown[static_cast<int>(button)] = input.GetMouseButton(button) || input.GetMouseButtonDown(button);
    }
    io.MouseWheel = input.ScrollDelta().y;
    // A key pressed and let go between two frames is still a press: a quick tap of Enter, or any
    // key in a slow frame, would otherwise never reach the field.
    for (const KeyPair& pair : KEYS) {
        io.KeysDown[static_cast<int>(pair.key)] = input.GetKeyForGui(pair.key) || input.GetKeyDownForGui(pair.key);
    }
    io.KeyShift = input.GetKeyForGui(KeyCode::LeftShift) || input.GetKeyForGui(KeyCode::RightShift);
    io.KeyCtrl = input.GetKeyForGui(KeyCode::LeftControl) || input.GetKeyForGui(KeyCode::RightControl);
    io.KeyAlt = input.GetKeyForGui(KeyCode::LeftAlt) || input.GetKeyForGui(KeyCode::RightAlt);
}

void ImGuiImmediateGui::Draw() {
    const ContextScope scope(_context);
    if (_frameOpen) ImGui::EndFrame();  // a frame nobody drew (no window layer): dropped
    FeedInput();
    ImGui::NewFrame();
    _frameOpen = true;
    _tint = ColorRGBA::White();
    _fieldsThisFrame = 0;
    ForgetControls();
}

std::string ImGuiImmediateGui::TextField(GuiRect rect, const std::string& text) {
    if (!_frameOpen) return text;  // outside the GUI pass nothing can be typed
    const ContextScope scope(_context);
    const std::string id = "##field" + std::to_string(_fieldsThisFrame++);
    AddControl(rect, true);
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // The field's box fills its rectangle, text centred in it: what is seen is what takes presses.
    const float padding = std::max(0.0f, (rect.height - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padding));
    ImGui::PushStyleColor(ImGuiCol_Text, Packed(_tint));
    ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground;
    std::string edited = text;
    if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        // The console is typed into straight away: the field keeps the keyboard.
        if (!ImGui::IsAnyItemActive()) {
            ImGui::SetKeyboardFocusHere();
            _caretToEnd = true;
        }
        ImGui::SetNextItemWidth(rect.width);
        const ImGuiInputTextFlags fieldFlags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways;
        if (ImGui::InputText(id.c_str(), &edited, fieldFlags, &CaretToEnd, &_caretToEnd)) edited += '\n';
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
    return edited;
}

bool ImGuiImmediateGui::Panel(const char* id, Vec2 position, Vec2 pivot, const std::function<void()>& content, float opacity) {
    if (!_frameOpen) return false;
    const ContextScope scope(_context);
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Always, ImVec2(pivot.x, pivot.y));
    ImGui::SetNextWindowBgAlpha(opacity);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin(id, nullptr, flags)) content();
    ImGui::End();
    return true;
}

bool ImGuiImmediateGui::Window(const char* title, Vec2 position, Vec2 size, const std::function<void()>& content, bool titleBar) {
    if (!_frameOpen) return false;
    const ContextScope scope(_context);
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_Always);
    ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    if (!titleBar) flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar;
    if (ImGui::Begin(title, nullptr, flags)) content();
    ImGui::End();
    return true;
}

bool ImGuiImmediateGui::WantsPointer() const {
    const ContextScope scope(_context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiImmediateGui::WantsKeyboard() const {
    const ContextScope scope(_context);
    return ImGui::GetIO().WantTextInput;
}

ImDrawData* ImGuiImmediateGui::FinishFrame() {
    if (!_frameOpen) return nullptr;
    const ContextScope scope(_context);
    ImGui::Render();
    _frameOpen = false;
    return ImGui::GetDrawData();
}

void ImGuiImmediateGui::FontPixels(const unsigned char*& pixels, int& width, int& height) const {
    const ContextScope scope(_context);
    unsigned char* data = nullptr;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&data, &width, &height);
    pixels = data;
}

}  // namespace engine::gl
