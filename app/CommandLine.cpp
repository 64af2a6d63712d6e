/*
 * Turns the program's arguments into an options record or a single error text, and holds the usage
 * text. Parse walks the words once from left to right; small lambdas fetch the value that belongs
 * to the current option, and ReadWhole and ReadSize turn it into numbers within a range. The first
 * error ends the walk. Combinations of options are judged only after it, so the order they were
 * given in makes no difference. A caller must look at the error before using the options, which
 * may be half filled when it is set.
 */
#include "CommandLine.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/TextNumber.h"

namespace {

// A raw string, so line breaks and columns reach the reader as typed. Its limits are typed by hand
// too: changing one in Parse, such as the 4294967295 of --seed or the 0.333333 of --frame-time,
// means changing it here as well.
constexpr const char* HELP = R"(Usage: riposte [options] [--]

Runs Riposte in a window when there is a display, else headless, playing the build of the content
folder (build.json: its first scene, which moves on to the saved level); headless, with a scripted
gesture. Both write one JSON line per game event. A window keeps the player's saved record; a
headless run plays from a fresh record kept in memory and leaves the saved one alone, unless
--data-dir names a folder for it.

Options (--name value or --name=value):
  --headless         run without a window even when there is a display
  --frames N         frames to run (default: to the last line of --script; else headless 240,
                     each advancing the clock by the frame time, and a window until it is closed)
  --frame-time S     with --headless: the real seconds each frame covers, above 0 and at most
                     0.333333 (default 0.016667, 1/60 s): 0.033333 plays as at 30 frames a
                     second, 0.006944 as at 144 (a window measures its frames; a script's
                     "time" lines still set their own frames)
  --window-size WxH  the window's size in pixels (default 1280x720); headless, the screen's
                     size until the script sets one (default 1080x1920)
  --screenshot FILE  save the window's picture after the last frame as PNG (with --frames)
  --record FILE      write the window's input and frame times as a script for --script, the
                     bot's gestures too
  --autoplay         a bot plays: it reads the scene and drags and releases as a finger would
  --levels N         stop after N level ends, won or lost (headless without --frames: at most
                     an hour of frames; a run that stops short of N fails with status 1)
  --script FILE      input to play instead of the built-in gesture; lines of
                     "<frame> down|move|up|cancel <pointer> <x> <y>",
                     "<frame> key down|up <name>", "<frame> click <object path>",
                     "<frame> screen <width> <height>" (a page's recording adds
                     "insets <l> <r> <t> <b>" and "drag <units>") or
                     "<frame> time <seconds>" ("#" starts a comment); a time line gives its
                     frame's real time, in a window too
  --scene FILE       one scene file to play instead of the build (with the content folder's
                     shared assets and templates)
  --edit [SCENE]     the level editor on the scene file SCENE (a new level in the content's
                     scenes/ folder, saved on its first save, when none is named): click to
                     select, drag the handles to move (snapped to the grid), panels for the
                     hierarchy, the selection's fields and the palette; Play tries the level
                     and Stop comes back to editing as it was
  --edit-script FILE with --edit: editor commands to run, one a line (docs/editor.md lists
                     them); headless, the editor runs them and exits, with status 3 at the
                     first that is refused. With --edit in a window, --script plays its
                     pointer and key lines into the editor (the pointer is the mouse)
  --content DIR      the content folder (default: the one installed with the program)
  --data-dir DIR     folder of the settings store (default: in a window $XDG_DATA_HOME/riposte,
                     else ~/.local/share/riposte; headless, a record in memory)
  --event-log FILE   write the event log to FILE instead of standard output
  --seed N           seed of the random numbers, 0 to 4294967295 (default 1)
  --help             show this text
  --version          show the version
  --                 ends the options; riposte takes no other arguments, so nothing may follow

Exit status:
  0  the run finished and logged no error
  1  the run finished but logged errors or exceptions (they are on standard error)
  2  the command line is wrong
  3  a script, scene, content folder or data folder can't be read or used
  4  a write failed: the event log, the settings store, a screenshot or a recording
  5  a content file is faulty; the reason names the file and the JSON path
)";

// Both ends are allowed values. They are 64 bits wide, so the full unsigned 32-bit range of --seed
// fits without wrapping.
struct Whole {
    std::int64_t min, max;
};

// The value of a numeric option, or the reason it is refused.
std::optional<std::string> ReadWhole(const std::string& name, const std::string& text, Whole range, std::int64_t& out) {
    // A returned text means refusal and nullopt means success, so a caller's if on the result is
    // its error branch. The out parameter is written only when the number is accepted; after a
    // refusal it keeps what it held.
    const auto parsed = engine::TextNumber::ParseWhole(text, range.min, range.max);
    switch (parsed.status) {
        case engine::TextNumber::Status::Ok: out = parsed.value; return std::nullopt;
        case engine::TextNumber::Status::OutOfRange:
            return name + " takes a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max) + "; \"" + text +
                   "\" is out of range";
        // Leaves the switch for the message below it, which quotes the text but names no range.
        case engine::TextNumber::Status::NotANumber: break;
    }
    return name + " takes a whole number, not \"" + text + "\"";
}

// "WxH", each side a whole number of pixels from 1 to 16384.
std::optional<std::string> ReadSize(const std::string& name, const std::string& text, std::pair<int, int>& out) {
    // Splits at the first x: 390x844 gives 390 and 844.
    const auto x = text.find('x');
    // Built up front because a missing x and a bad side share it. ReadWhole's own reason is
    // dropped, as it would quote just one half, such as the 0 of 0x844.
    const std::string refusal = name + " takes a size WxH, such as 390x844, not \"" + text + "\"";
    if (x == std::string::npos) return refusal;
    constexpr Whole SIDE{1, 16384};
    std::int64_t width = 0;
    std::int64_t height = 0;
    // A refused width skips the height, and the pair is assigned only once both sides are
    // accepted, so it is never half written. The casts lose nothing, since 16384 fits an int.
    if (ReadWhole(name, text.substr(0, x), SIDE, width) || ReadWhole(name, text.substr(x + 1), SIDE, height)) return refusal;
    out = {static_cast<int>(width), static_cast<int>(height)};
    return std::nullopt;
}

}  // namespace

const char* CommandLine::Help() { return HELP; }

// The program's own name must not be among the arguments: as a word without a dash it would be
// refused as unexpected.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    Options& o = result.options;
    bool optionsEnded = false;
    // The test of the error ends the loop at the first refusal, so a later one can't overwrite it.
    // The index also moves inside the body, where an option takes the following word as its value.
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        std::string name = arguments[i];
        if (optionsEnded) {
            // Positional, however it looks: riposte takes none.
            result.error = "unexpected argument \"" + name + "\"";
            break;
        }
        // Only the bare word ends the options. As the last word it is accepted, since the loop
        // then has nothing left to refuse.
        if (name == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            // Cut at the first equals sign, so a value may hold more of them: --script=a=b gives
            // the name --script and the value a=b. Words with a single dash are not split, which
            // leaves -h=1 whole and unknown.
            if (const auto equals = name.find('='); equals != std::string::npos) {
                inlineValue = name.substr(equals + 1);
                name.erase(equals);
            }
        }
        // Refuses a value instead of ignoring it; otherwise --headless=0 would switch headless on.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                result.error = name + " takes no value";
            } else {
                target = true;
            }
        };
        // An inline value comes first, even an empty one. Otherwise the next word is taken
        // whatever it looks like, so --seed -1 hands -1 to the number check. Moving the index
        // keeps the loop from reading that word again as an option.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            result.error = name + " needs a value";
            return std::nullopt;
        };
        // Adds to value() the refusal of empty text, so --script= fails here and not later as a
        // file without a name. When value() finds nothing it has already set the error.
        auto text = [&](std::optional<std::string>& target) {
            if (auto v = value()) {
                if (v->empty()) {
                    result.error = name + " needs a value";
                } else {
                    target = std::move(*v);
                }
            }
        };

        if (name == "--help" || name == "-h") {
            flag(o.help);
        } else if (name == "--version") {
            flag(o.version);
        } else if (name == "--frames") {
            if (auto v = value()) {
                if (auto error = ReadWhole(name, *v, {0, std::numeric_limits<std::int64_t>::max()}, o.frames)) result.error = *error;
                // Kept apart from the number, because o.frames alone can't show whether it was
                // given or is a default. The --screenshot check after the loop relies on it.
                o.framesGiven = true;
            }
        } else if (name == "--seed") {
            if (auto v = value()) {
                // Read into 64 bits and narrowed after the range check, so 4294967296 is refused
                // rather than wrapping to 0.
                std::int64_t seed = 0;
                if (auto error = ReadWhole(name, *v, {0, std::numeric_limits<std::uint32_t>::max()}, seed)) {
                    result.error = *error;
                } else {
                    o.seed = static_cast<std::uint32_t>(seed);
                }
            }
        } else if (name == "--frame-time") {
            if (auto v = value()) {
                // Longer frames than the clock takes would be cut short without a word.
                const std::optional<float> seconds = engine::TextNumber::ParseFloat(*v);
                // Asking for "not above zero" also refuses a NaN, which compares false with every
                // number and would slip past a test for zero or less.
                if (!seconds || !(*seconds > 0.0f) || *seconds > engine::Time::MAX_REAL_DELTA) {
                    result.error = name + " takes seconds above 0 and at most 0.333333, not \"" + *v + "\"";
                } else {
                    o.frameTime = *seconds;
                }
            }
        } else if (name == "--headless") {
            flag(o.headless);
        } else if (name == "--autoplay") {
            flag(o.autoplay);
        } else if (name == "--levels") {
            if (auto v = value()) {
                std::int64_t levels = 0;
                // The range starts at 1, so a run can't be asked to stop after no level ends.
                if (auto error = ReadWhole(name, *v, {1, std::numeric_limits<std::int32_t>::max()}, levels)) {
                    result.error = *error;
                } else {
                    o.levels = levels;
                }
            }
        } else if (name == "--window-size") {
            if (auto v = value()) {
                std::pair<int, int> size;
                if (auto error = ReadSize(name, *v, size)) {
                    result.error = *error;
                } else {
                    o.windowSize = size;
                }
            }
        } else if (name == "--edit") {
            o.edit = true;
            // The scene is optional: a next word that is no option names it.
            if (inlineValue) {
                // This form refuses an empty scene, and it is the one for a file whose name starts
                // with a dash: --edit=-a.json.
                text(o.editScene);
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                // Consumed here, or the loop would refuse it as a stray argument. In --edit
                // --script f the next word starts with a dash, so it is left for the loop and no
                // scene is set.
                o.editScene = arguments[++i];
            }
        } else if (name == "--edit-script") {
            text(o.editScript);
        } else if (name == "--screenshot") {
            text(o.screenshot);
        } else if (name == "--record") {
            text(o.record);
        } else if (name == "--script") {
            text(o.script);
        } else if (name == "--scene") {
            text(o.scene);
        } else if (name == "--content") {
            text(o.content);
        } else if (name == "--data-dir") {
            text(o.dataDir);
        } else if (name == "--event-log") {
            text(o.eventLog);
        } else if (name.starts_with("-")) {
            // A value after two dashes is already cut off, so --foo=1 is reported as --foo.
            result.error = "unknown option \"" + name + "\"";
        } else {
            result.error = "unexpected argument \"" + name + "\"";
        }
    }
    // Each check from here on runs only while the error is empty, so the first broken rule is the
    // one reported and a refusal from the loop is never replaced. They hold beside --help and
    // --version too.
    if (result.error.empty() && o.screenshot && !o.framesGiven) result.error = "--screenshot needs --frames N (the frame to take it after)";
    if (result.error.empty() && o.headless && (o.screenshot || o.record))
        result.error = "--screenshot and --record need the window, not --headless";
    if (result.error.empty() && o.autoplay && o.script) result.error = "--autoplay plays by itself; it takes no --script";
    if (result.error.empty() && o.editScript && !o.edit) result.error = "--edit-script needs --edit";
    // Playing options are refused here, but --script and --headless stay allowed with --edit.
    if (result.error.empty() && o.edit && (o.scene || o.autoplay || o.levels || o.record)) {
        result.error = "--edit takes its scene as its own value; --scene, --autoplay, --levels and --record are for playing";
    }
    if (result.error.empty() && o.frameTime && !o.headless)
        result.error = "--frame-time is for --headless runs (a window measures its frames)";
    return result;
}
