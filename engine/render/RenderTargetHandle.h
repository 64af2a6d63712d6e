#pragma once
// A named temporary target that a pass keeps across frames: the name (and its id) is all it
// holds; the target itself is got and released by name through command buffers.
#include <string_view>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTargetNames.h"

namespace engine {

class RenderTargetHandle {
public:
    void Init(std::string_view name) { _id = RenderTargetNames::IdOf(name); }
    // 0 before Init.
    int Id() const { return _id; }
    RenderTargetIdentifier Identifier() const { return RenderTargetIdentifier::Temporary(_id); }

private:
    int _id = 0;
};

}  // namespace engine
