#pragma once
// Somewhere text goes (a file, standard output, a test's buffer).
#include <string_view>

namespace engine {

class ITextOutput {
public:
    virtual ~ITextOutput() = default;
    // Writes `text` through to its destination; false when that failed (a full disk, a closed pipe).
    virtual bool Write(std::string_view text) = 0;
};

}  // namespace engine
