#pragma once
// Writes what a windowed session fed the engine as a script that a headless run replays to the
// same event log: the screen (its size, safe-area insets and drag unit) whenever it changes, each
// frame's real frame time, then the
// keys and the pointer events queued before it (a script's clicks as the press and release they
// became, the bot's gestures as its finger's events). Each frame goes out in one write, so that a
// run that stops early leaves a recording of whole frames up to there.
#include <cstdint>
#include <vector>

#include "engine/host/PointerScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/platform/ITextOutput.h"

namespace engine::sdl {

class InputRecorder {
public:
    explicit InputRecorder(ITextOutput& out);
    // `keys` in the order fed; their frames are taken as `frame`.
    void Record(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events,
                const std::vector<ScriptedKeyEvent>& keys = {});
    // The screen before frame `frame`; written when it differs from the last one written. Insets
    // and a drag unit other than none and 1 are written only when there are such (a window's
    // recording has neither).
    void RecordScreen(std::int64_t frame, int width, int height, ScreenInsets insets = {}, float dragUnitsPerPixel = 1.0f);
    // True once a write failed; nothing more is written then, so that the recording has no hole.
    bool Failed() const { return _failed; }

private:
    void Write(const std::string& text);

    ITextOutput& _out;
    bool _failed = false;
    int _width = 0;  // the last screen written; none yet
    int _height = 0;
    ScreenInsets _insets;
    float _dragUnitsPerPixel = 1.0f;
};

}  // namespace engine::sdl
