/*
 * Writes one text line per fact, each starting with its frame number. Record puts the frame time
 * first, then keys, then pointer events, and writes the time even for a frame without input.
 * RecordScreen is a separate call, so it has to come before Record for a frame's size to stand
 * ahead of its time. The stream is only referenced and must outlive the recorder.
 */
#include "engine/platform/sdl/InputRecorder.h"

#include <cstdio>

namespace engine::sdl {

namespace {

// Nine significant digits bring a float back exactly.
std::string Exact(float value) {
    // For example, 0.1f is written as 0.100000001, which reads back as the same float.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* KindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down: return "down";
        case PointerEvent::Kind::Move: return "move";
        case PointerEvent::Kind::Up: return "up";
    }
    // Reached only by a value outside the enum.
    return "move";
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out) : _out(out) {
    _out << "# recorded from a windowed run: screen sizes, frame times, then keys and pointer events\n";
}

void InputRecorder::Record(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events,
                           const std::vector<ScriptedKeyEvent>& keys) {
    _out << frame << " time " << Exact(frameTime) << "\n";
    for (const ScriptedKeyEvent& k : keys) _out << frame << " key " << (k.down ? "down " : "up ") << KeyCodeName(k.key) << "\n";
    for (const PointerEvent& e : events) {
        _out << frame << " " << KindName(e.kind) << " " << e.pointerId << " " << Exact(e.position.x) << " " << Exact(e.position.y) << "\n";
    }
}

void InputRecorder::RecordScreen(std::int64_t frame, int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _out << frame << " screen " << width << " " << height << "\n";
}

}  // namespace engine::sdl
