#pragma once
// The windowed part of a run: opens the window, draws the scene the run has loaded, takes the
// screenshot and writes the recording the command line asks for. When no window can be opened
// it says why, and the caller runs headless instead.
#include <cstdint>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/platform/PointerScript.h"

namespace engine {
class Engine;
}  // namespace engine

class WindowRun {
public:
    struct Result {
        bool ran = false;            // false: no window (the reason is on standard error)
        std::string problem;         // a screenshot or recording that could not be written
        int levelsWon = 0;           // level ends seen, by outcome
        int levelsLost = 0;
    };

    // Whether the run should try a window at all: not when asked for headless or without a display.
    static bool Wanted(const Options& options);
    static Result Play(engine::Engine& engine, const Options& options, std::vector<engine::ScriptedPointerEvent> script);
};
