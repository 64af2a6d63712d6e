#pragma once
// A named temporary target that a pass keeps across frames: the name is all it holds, and the
// target itself is got and released by name through command buffers.
#include <string>

#include "engine/render/RenderTargetIdentifier.h"

namespace engine {

class RenderTargetHandle {
public:
    void Init(std::string name) { _name = std::move(name); }
    const std::string& Name() const { return _name; }
    RenderTargetIdentifier Identifier() const { return RenderTargetIdentifier::Temporary(_name); }

private:
    std::string _name;
};

}  // namespace engine
