#pragma once
// What the command line asks for.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct Options {
    // Headless without --frames, --levels or --script (the built-in gesture).
    static constexpr std::int64_t DEFAULT_FRAMES = 240;
    // Headless with --levels and without --frames: an hour of game frames at most, so that a run
    // whose levels never end still ends (and says so).
    static constexpr double LEVELS_SECONDS_LIMIT = 60.0 * 60.0;

    // --frames N. Without it a script plays to its last line, and a window otherwise runs until
    // it is closed (HeadlessRun::FrameLimit decides).
    std::int64_t frames = DEFAULT_FRAMES;
    bool framesGiven = false;
    std::optional<float> frameTime;         // headless: real seconds per frame; the host's 1/60 s when empty
    std::optional<std::string> script;      // pointer script file; the built-in gesture when empty
    std::optional<std::string> scene;       // scene file; the content's built-in scene when empty
    std::optional<std::string> content;     // content folder; found beside the program when empty
    std::optional<std::string> dataDir;     // settings store folder; when empty, the user's data folder in a
                                            // window and a record in memory headless
    std::optional<std::string> eventLog;    // event log file; standard output when empty
    std::optional<std::string> screenshot;  // PNG of the window after the last frame
    std::optional<std::string> record;      // the window's input, written as a replayable script
    // --window-size: the window's size in pixels; headless, the screen's size until a script's
    // screen line. Unset: the window's default, and the headless screen's.
    std::optional<std::pair<int, int>> windowSize;
    std::uint32_t seed = 1;
    bool autoplay = false;               // the bot plays, through the pointer
    std::optional<std::int64_t> levels;  // stop after this many level ends, won or lost
    bool headless = false;
    // --edit [SCENE]: the level editor on that scene file (a new level when none is named).
    bool edit = false;
    std::optional<std::string> editScene;
    std::optional<std::string> editScript;  // --edit-script: editor commands to run (headless: then exit)
    bool help = false;
    bool version = false;
};
