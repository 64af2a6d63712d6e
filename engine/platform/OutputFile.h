#pragma once
// A file written line by line and flushed after each write, so that what a run has written is on
// disk (or in the pipe) even if the run stops early, and a failed write is seen at once.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/ITextOutput.h"

namespace engine {

class OutputFile : public ITextOutput {
public:
    // Creates or empties `path`; null with `error` saying why when it can't be opened.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& path, std::string& error);
    // The process's standard output (not closed by this object).
    static std::unique_ptr<OutputFile> StandardOutput();

    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Write(std::string_view text) override;
    // Closes the file (standard output is flushed only); false when the last data couldn't be written.
    bool Close();
    // Why the last write or close failed ("" when none did).
    const std::string& Error() const { return _error; }

private:
    OutputFile(std::FILE* file, bool owned) : _file(file), _owned(owned) {}
    bool Fail();

    std::FILE* _file;
    bool _owned;
    std::string _error;
};

}  // namespace engine
