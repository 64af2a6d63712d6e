#include "CommandLine.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/TextNumber.h"

namespace {

constexpr const char* HELP = R"(Usage: riposte [options]

Runs Riposte in a window when there is a display, else headless, playing the build of the content
folder (build.json: its first scene, which moves on to the saved level); headless, with a scripted
gesture. Both write one JSON line per game event.

Options (--name value or --name=value):
  --headless         run without a window even when there is a display
  --frames N         frames to run (headless: default 240, each advancing the clock by the
                     frame time; a window runs until it is closed)
  --frame-time S     with --headless: the real seconds each frame covers, above 0 and at most
                     0.333333 (default 0.016667, 1/60 s): 0.033333 plays as at 30 frames a
                     second, 0.006944 as at 144 (a window measures its frames; a script's
                     "time" lines still set their own frames)
  --screenshot FILE  save the window's picture after the last frame as PNG (with --frames)
  --record FILE      write the window's input and frame times as a script for --script
  --autoplay         a bot plays: it reads the scene and drags and releases as a finger would
  --levels N         stop after N level ends, won or lost (headless without --frames: at most
                     an hour of frames; a run that stops short of N fails with status 1)
  --script FILE      input to play instead of the built-in gesture; lines of
                     "<frame> down|move|up <pointer> <x> <y>", "<frame> key down|up <name>",
                     "<frame> click <object path>", "<frame> screen <width> <height>" or
                     "<frame> time <seconds>" ("#" starts a comment)
  --scene FILE       one scene file to play instead of the build (with the content folder's
                     shared assets and templates)
  --content DIR      the content folder (default: the one installed with the program)
  --data-dir DIR     folder of the settings store (default: $XDG_DATA_HOME/riposte,
                     else ~/.local/share/riposte)
  --event-log FILE   write the event log to FILE instead of standard output
  --seed N           seed of the random numbers, 0 to 4294967295 (default 1)
  --help             show this text
  --version          show the version

Exit status:
  0  the run finished and logged no error
  1  the run finished but logged errors or exceptions (they are on standard error)
  2  the command line is wrong
  3  a script, scene, content folder or data folder can't be read or used
  4  a write failed: the event log or the settings store
  5  a content file is faulty; the reason names the file and the JSON path
)";

struct Whole {
    std::int64_t min, max;
};

// The value of a numeric option, or the reason it is refused.
std::optional<std::string> ReadWhole(const std::string& name, const std::string& text, Whole range, std::int64_t& out) {
    const auto parsed = engine::TextNumber::ParseWhole(text, range.min, range.max);
    switch (parsed.status) {
        case engine::TextNumber::Status::Ok: out = parsed.value; return std::nullopt;
        case engine::TextNumber::Status::OutOfRange:
            return name + " takes a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max) +
                   "; \"" + text + "\" is out of range";
        case engine::TextNumber::Status::NotANumber: break;
    }
    return name + " takes a whole number, not \"" + text + "\"";
}

}  // namespace

const char* CommandLine::Help() { return HELP; }

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            if (const auto equals = name.find('='); equals != std::string::npos) {
                inlineValue = name.substr(equals + 1);
                name.erase(equals);
            }
        }
        auto flag = [&](bool& target) {
            if (inlineValue) {
                result.error = name + " takes no value";
            } else {
                target = true;
            }
        };
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            result.error = name + " needs a value";
            return std::nullopt;
        };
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
                o.framesGiven = true;
            }
        } else if (name == "--seed") {
            if (auto v = value()) {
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
                if (auto error = ReadWhole(name, *v, {1, std::numeric_limits<std::int32_t>::max()}, levels)) {
                    result.error = *error;
                } else {
                    o.levels = levels;
                }
            }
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
            result.error = "unknown option \"" + name + "\"";
        } else {
            result.error = "unexpected argument \"" + name + "\"";
        }
    }
    if (result.error.empty() && o.screenshot && !o.framesGiven) result.error = "--screenshot needs --frames N (the frame to take it after)";
    if (result.error.empty() && o.headless && (o.screenshot || o.record)) result.error = "--screenshot and --record need the window, not --headless";
    if (result.error.empty() && o.autoplay && o.script) result.error = "--autoplay plays by itself; it takes no --script";
    if (result.error.empty() && o.frameTime && !o.headless) result.error = "--frame-time is for --headless runs (a window measures its frames)";
    if (result.error.empty() && o.levels && !o.framesGiven) {
        const double frameTime = o.frameTime.value_or(engine::HeadlessHost::DEFAULT_FRAME_TIME);
        o.frames = static_cast<std::int64_t>(std::ceil(Options::LEVELS_SECONDS_LIMIT / frameTime));
    }
    return result;
}
