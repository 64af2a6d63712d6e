#pragma once
// A script of input for a headless run, one event per line ("#" starts a comment):
//   <frame> down|move|up|cancel <pointer> <x> <y>
//                                               a pointer (finger or mouse) event; a cancel ends
//                                               a press the system took away, without a release
//   <frame> key down|up <key name>              a key, named as KeyCodeFromName reads it
//   <frame> time <seconds>                      that frame's real frame time (a recorded
//                                               windowed run), so that the replay runs the same frames
//   <frame> click <object path>                 a press and release on the centre of that
//                                               element of the loaded scene ("Canvas/Pause Button")
//   <frame> screen <width> <height> [insets <left> <right> <top> <bottom>] [drag <units>]
//                                               the screen from that frame on (a recorded window or
//                                               page), so that layouts, presses and drags match:
//                                               its size in pixels, its safe-area insets (none when
//                                               left out) and the drag units of one of its pixels
//                                               (1 when left out; see DragUnits.h)
//   <frame> reload                              reads the content folder afresh and, when it checks,
//                                               plays it from the scene then playing (the run's
//                                               live reload, as a save or F5 asks for it in a window)
// The event is fed before that frame runs (frames count from 1).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Screen.h"

namespace engine {

struct ScriptedPointerEvent {
    std::int64_t frame = 0;  // queued before this frame runs (frames count from 1)
    PointerEvent event;
};

struct ScriptedKeyEvent {
    std::int64_t frame = 0;
    KeyCode key = KeyCode::Space;
    bool down = true;  // pressed, else released
};

struct ScriptedFrameTime {
    std::int64_t frame = 0;
    float seconds = 0.0f;  // greater than 0
};

// A button pressed by its place in the scene; where it is on the screen is found when its frame
// comes, in the scene loaded then.
struct ScriptedClick {
    std::int64_t frame = 0;
    std::string path;   // "Root/Child", words joined by single spaces
    std::string where;  // "<source>:<line>", for the reason when the path names nothing
};

// A reload the script asks for before that frame runs.
struct ScriptedReload {
    std::int64_t frame = 0;
};

struct ScriptedScreenSize {
    std::int64_t frame = 0;
    int width = 0;  // pixels, at least 1
    int height = 0;
    ScreenInsets insets;             // pixels, each at least 0
    float dragUnitsPerPixel = 1.0f;  // above 0
};

// Everything a script feeds, each list in frame order.
struct InputScript {
    std::vector<ScriptedPointerEvent> pointers;
    std::vector<ScriptedKeyEvent> keys;
    std::vector<ScriptedFrameTime> frameTimes;
    std::vector<ScriptedClick> clicks;
    std::vector<ScriptedScreenSize> screenSizes;
    std::vector<ScriptedReload> reloads;

    // The frame of the script's last line of any kind; 0 for a script without lines. A replay
    // runs to here, so that a recording plays to its end and no further.
    std::int64_t LastFrame() const;
};

// A malformed script; the message names the source and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PointerScript {
public:
    // The pointer a click presses and releases; a script's own pointers are better kept apart from it.
    static constexpr int CLICK_POINTER = 1000;
    // The largest screen side a script may name, in pixels.
    static constexpr int MAX_SCREEN_SIDE = 65536;

    // The events in frame order (events of one frame keep their order). Throws ScriptError.
    static InputScript ParseInput(std::string_view text, const std::string& sourceName);
    // The pointer events alone (a script may hold key lines too).
    static std::vector<ScriptedPointerEvent> Parse(std::string_view text, const std::string& sourceName) {
        return ParseInput(text, sourceName).pointers;
    }
};

}  // namespace engine
