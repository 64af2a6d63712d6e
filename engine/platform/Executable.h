#pragma once
// Where the running program's file is, so that what ships beside it (the content) is found
// wherever the program was installed or moved to.
#include <filesystem>

namespace engine {

class Executable {
public:
    // The program's own file, symbolic links resolved; `argv0` serves where the system can't say.
    // Empty when neither tells.
    static std::filesystem::path Location(const char* argv0);
};

}  // namespace engine
