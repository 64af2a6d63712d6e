// The game's executable: a window where there is a display, else headless (the built-in scene
// with a scripted gesture), writing the event log of the run either way.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameTypes.h"
#include "HeadlessRun.h"
#include "editor/program/EditorRun.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::Parse(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "riposte: " << parsed.error << " (try riposte --help)\n";
        return static_cast<int>(ExitStatus::Usage);
    }
    if (parsed.options.help) {
        std::cout << CommandLine::Help();
        return std::cout.flush() ? 0 : static_cast<int>(ExitStatus::WriteFailed);
    }
    if (parsed.options.version) {
        std::cout << "riposte " << RIPOSTE_VERSION << "\n";
        return std::cout.flush() ? 0 : static_cast<int>(ExitStatus::WriteFailed);
    }
    engine::RegisterEngineTypes(engine::TypeRegistry::Shared());
    RegisterGameTypes(engine::TypeRegistry::Shared());
    if (parsed.options.edit) return static_cast<int>(EditorRun(parsed.options, argc > 0 ? argv[0] : "").Run());
    return static_cast<int>(HeadlessRun(parsed.options, argc > 0 ? argv[0] : "").Run());
}
