#pragma once
// Reading a whole text file that a person named (a script, a scene), with a reason when it can't be
// read: a folder, a missing file or a read error is never taken for an empty file.
#include <filesystem>
#include <string>

namespace engine {

class TextFile {
public:
    // True with the file's bytes in `text`; false with `error` saying why.
    static bool Read(const std::filesystem::path& path, std::string& text, std::string& error);
};

}  // namespace engine
