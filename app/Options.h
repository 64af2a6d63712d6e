#pragma once
// What the command line asks for.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    static constexpr std::int64_t DEFAULT_FRAMES = 240;

    std::int64_t frames = DEFAULT_FRAMES;
    std::optional<std::string> script;    // pointer script file; the built-in gesture when empty
    std::optional<std::string> scene;     // scene file; the content's built-in scene when empty
    std::optional<std::string> content;   // content folder; found beside the program when empty
    std::optional<std::string> dataDir;   // settings store folder; the user's data folder when empty
    std::optional<std::string> eventLog;  // event log file; standard output when empty
    std::uint32_t seed = 1;
    bool help = false;
    bool version = false;
};
