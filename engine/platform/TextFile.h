#pragma once
// Reading a whole text file that a person named (a script, a scene), with a reason when it can't be
// read: a folder, a missing file or a read error is never taken for an empty file, and what is no
// regular file (a FIFO, a device such as /dev/zero) is refused rather than waited on or read for ever.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class TextFile {
public:
    // The most read unless a reader asks for less: a script recorded from a window played for
    // hours is smaller.
    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{64} << 20;

    // True with the file's bytes in `text`; false with `error` saying why. A file of more than
    // `maxBytes` is refused, and the reason gives the limit.
    static bool Read(const std::filesystem::path& path, std::string& text, std::string& error, std::size_t maxBytes = DEFAULT_MAX_BYTES);
    // "16 MiB", "512 KiB", "100 bytes": a limit as a person reads it.
    static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
