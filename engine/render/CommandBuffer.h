#pragma once
// A list of render commands recorded now and executed later on a render context.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderCommand.h"

namespace engine {

class CommandBuffer {
public:
    explicit CommandBuffer(std::string_view name = {}) : _name(name) {}

    // For the backend's frame captures; a pooled buffer keeps the last name it was lent under.
    const std::string& Name() const { return _name; }
    void SetName(std::string_view name) { _name.assign(name); }

    // A target named by `nameId` (RenderTargetNames), of the size and format of `descriptor`,
    // until it is released.
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor);
    void ReleaseTemporaryRT(int nameId);
    // A plain copy.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    // `source` drawn into `destination` through the shader pass `passIndex` of `material`; a
    // plain copy when `material` is null.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, const Material* material,
              int passIndex);

    const std::vector<RenderCommand>& Commands() const { return _commands; }
    // Forgets the commands and keeps the storage (a pooled buffer records again without allocating).
    void Clear() { _commands.clear(); }

private:
    std::string _name;
    std::vector<RenderCommand> _commands;
};

}  // namespace engine
