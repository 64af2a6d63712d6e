#pragma once
// A list of render commands recorded now and executed later on a render context.
#include <vector>

#include "engine/render/RenderCommand.h"

namespace engine {

class CommandBuffer {
public:
    // A target named by `nameId` (RenderTargetNames), of the size of `descriptor`, until the
    // camera's rendering ends, which releases it.
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor);
    // A plain copy.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    // `source` drawn into `destination` through the shader pass `passIndex` of `material`; a
    // plain copy when `material` is null.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, const Material* material, int passIndex);

    const std::vector<RenderCommand>& Commands() const { return _commands; }
    // Forgets the commands and keeps the storage (a pooled buffer records again without allocating).
    void Clear() { _commands.clear(); }

private:
    std::vector<RenderCommand> _commands;
};

}  // namespace engine
