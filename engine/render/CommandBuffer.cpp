/*
 * Appends commands in call order and executes none of them. Each starts from its defaults, and
 * only the fields its kind needs are set.
 */
#include "engine/render/CommandBuffer.h"

namespace engine {

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor) {
    RenderCommand& command = _commands.emplace_back();
    command.kind = RenderCommand::Kind::GetTemporary;
    command.nameId = nameId;
    command.descriptor = descriptor;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination) {
    RenderCommand& command = _commands.emplace_back();
    command.kind = RenderCommand::Kind::Blit;
    command.source = source;
    command.destination = destination;
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination, const Material* material,
                         int passIndex) {
    Blit(source, destination);
    // The command is already in the list by now, so returning leaves a plain copy and ignores the
    // pass index.
    if (!material) return;
    _commands.back().material = material;
    _commands.back().passIndex = passIndex;
}

}  // namespace engine
