/*
 * Builds the recording as text lines that each start with their frame number and hands them to the
 * text output. Record joins a frame's time, key and pointer lines into one string, while
 * RecordScreen compares the screen with the last one it wrote and stays silent when nothing
 * changed. Both end in Write, where the first failure is latched and stops all later output.
 */
#include "engine/host/sdl/InputRecorder.h"

#include <cstdio>
#include <string>

namespace engine::sdl {

namespace {

// Nine significant digits bring a float back exactly.
std::string Exact(float value) {
    // The longest "%.9g" result for a finite float, such as -1.17549435e-38, has 15 characters, so
    // 32 bytes hold it with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* KindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "down";
        case PointerEvent::Kind::Move: return "move";
        case PointerEvent::Kind::Up: return "up";
        case PointerEvent::Kind::Cancel: return "cancel";
    }
    return "move";
}

}  // namespace

InputRecorder::InputRecorder(ITextOutput& out) : _out(out) {
    Write("# recorded from a windowed run: screen sizes, frame times, then keys and pointer events\n");
}

void InputRecorder::Write(const std::string& text) {
    if (!_failed && !_out.Write(text)) _failed = true;
}

void InputRecorder::Record(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events,
                           const std::vector<ScriptedKeyEvent>& keys) {
    const std::string at = std::to_string(frame);
    // The time line goes out even when no key or pointer changed; frame 12 at 1/60 s begins with
    // "12 time 0.0166666675".
    std::string text = at + " time " + Exact(frameTime) + "\n";
    for (const ScriptedKeyEvent& k : keys) {
        text += at + " key " + (k.down ? "down " : "up ");
        text += KeyCodeName(k.key);
        text += "\n";
    }
    for (const PointerEvent& e : events) {
        text +=
            at + " " + KindName(e.kind) + " " + std::to_string(e.pointerId) + " " + Exact(e.position.x) + " " + Exact(e.position.y) + "\n";
    }
    Write(text);
}

void InputRecorder::RecordScreen(std::int64_t frame, int width, int height, ScreenInsets insets, float dragUnitsPerPixel) {
    // The remembered size starts at 0 by 0, so the first real window size always differs and is
    // written.
    if (width == _width && height == _height && insets == _insets && dragUnitsPerPixel == _dragUnitsPerPixel) return;
    _width = width;
    _height = height;
    _insets = insets;
    _dragUnitsPerPixel = dragUnitsPerPixel;
    std::string line = std::to_string(frame) + " screen " + std::to_string(width) + " " + std::to_string(height);
    // Insets that return to none still cause a line, since they differ from the remembered ones;
    // the line then just lacks the "insets" part.
    if (insets != ScreenInsets{}) {
        line += " insets " + Exact(insets.left) + " " + Exact(insets.right) + " " + Exact(insets.top) + " " + Exact(insets.bottom);
    }
    if (dragUnitsPerPixel != 1.0f) line += " drag " + Exact(dragUnitsPerPixel);
    Write(line + "\n");
}

}  // namespace engine::sdl
