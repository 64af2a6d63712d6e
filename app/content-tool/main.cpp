// The content tool: validation of the game's content and new data assets.
#include <iostream>
#include <string>
#include <vector>

#include "content-tool/ContentTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = ContentTool(argc > 0 ? argv[0] : "", std::cout, std::cerr).Run(arguments);
    std::cout.flush();
    return std::cout ? status : static_cast<int>(ContentTool::WRITE_FAILED);
}
