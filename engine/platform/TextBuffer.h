#pragma once
// Text kept in memory: a browser page's recording until the page asks for it, a test's output.
#include <string>
#include <string_view>

#include "engine/platform/ITextOutput.h"

namespace engine {

class TextBuffer final : public ITextOutput {
public:
    bool Write(std::string_view text) override {
        _text += text;
        return true;
    }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace engine
