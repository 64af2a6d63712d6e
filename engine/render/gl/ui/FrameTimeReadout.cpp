/*
 * Turns the frame profile into text in buffers that are overwritten at each read. The key only
 * flips a flag; the caller checks it and decides whether to read.
 */
#include "engine/render/gl/ui/FrameTimeReadout.h"

#include <cstdio>

#include "engine/core/FrameProfile.h"
#include "engine/input/KeyboardMouseInput.h"

namespace engine::gl {

namespace {

// The profile's times are in seconds: 0.0125 becomes "12.50 ms".
constexpr float MS = 1000.0f;

// The format must take exactly one double; the parameter's type also turns a whole count into one.
// snprintf cuts a longer text to 23 characters and still ends it with a null. The label is kept as
// a pointer, so it must outlive the row, as a literal does.
void Set(FrameTimeReadout::Row& row, const char* label, const char* format, double value) {
    row.label = label;
    std::snprintf(row.value.data(), row.value.size(), format, value);
}

}  // namespace

void FrameTimeReadout::Update(const KeyboardMouseInput& input) {
    if (input.GetKeyDown(KeyCode::F3)) _visible = !_visible;
}

void FrameTimeReadout::Read(const FrameProfile& profile) {
    const FrameTimes mean = profile.Average();
    Set(_rows[0], "fps", "%.0f", profile.FramesPerSecond());
    Set(_rows[1], "frame", "%.2f ms", mean.frame * MS);
    Set(_rows[2], "physics", "%.2f ms", mean.physics * MS);
    Set(_rows[3], "game", "%.2f ms", mean.game * MS);
    Set(_rows[4], "drawing", "%.2f ms", mean.drawing * MS);
    // From the latest frame alone, unlike the means above.
    Set(_rows[5], "draw calls", "%.0f", profile.Latest().drawCalls);
}

}  // namespace engine::gl
