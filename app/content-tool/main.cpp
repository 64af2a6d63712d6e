// The content tool: validation of the game's content and new data assets.
#include <iostream>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "content-tool/ContentTool.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
    // Registration comes before Run, because commands such as schema are answered from the
    // registered types.
    engine::RegisterEngineTypes(engine::TypeRegistry::Shared());
    RegisterGameTypes(engine::TypeRegistry::Shared());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = ContentTool(argc > 0 ? argv[0] : "", std::cout, std::cerr).Run(arguments);
    // Flushing first brings out a late write error, such as a full disk, which then replaces the
    // command's own status.
    std::cout.flush();
    return std::cout ? status : static_cast<int>(ContentTool::WRITE_FAILED);
}
