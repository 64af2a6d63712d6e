#pragma once
// Plays an input script into a host's frames: before each frame, the script's pointer events and
// keys of that frame (and of frames already past, for a script started late), and its clicks
// turned into a press and release on their element's centre in the scene loaded at that moment,
// so that a click goes the same way through the pointer input as a finger does. The script's
// time lines give their frames' real frame times, whichever host plays it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/PointerScript.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Engine;

class ScriptFeed {
public:
    ScriptFeed() = default;
    explicit ScriptFeed(InputScript script) : _script(std::move(script)) {}

    // Appends frame `frame`'s pointer events to `pointers` and feeds its keys to the engine's
    // keyboard (and appends them to `keysFed` when given). False when a click names nothing that
    // can be pressed in the active scene: Problem() then tells which line and why, and nothing
    // more is fed.
    bool Take(std::int64_t frame, Engine& engine, std::vector<PointerEvent>& pointers, std::vector<ScriptedKeyEvent>* keysFed = nullptr);
    // The real time frame `frame` covers by the script's time line for it (the later of two);
    // none when no line names the frame, and the host measures or fixes the time itself.
    std::optional<float> FrameTime(std::int64_t frame) const;
    // "<source>:<line>: <why>"; empty while every click found its element.
    const std::string& Problem() const { return _problem; }

private:
    InputScript _script;
    std::size_t _nextPointer = 0;
    std::size_t _nextKey = 0;
    std::size_t _nextClick = 0;
    std::string _problem;
};

}  // namespace engine
