#include "engine/render/gl/RecordedCommands.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/gl/ICameraStages.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

bool RecordedCommands::Build(GlslDialect dialect, std::string& error) {
    const char* vertex = shaders::FULL_SCREEN_VERTEX;
    if (!_copy.Build(dialect, vertex, shaders::COPY_FRAGMENT, error)) return false;
    if (!_invert.Build(dialect, vertex, shaders::INVERT_FRAGMENT, error)) return false;
    if (!_tint.Build(dialect, vertex, shaders::TINT_FRAGMENT, error)) return false;
    if (!_vignette.Build(dialect, vertex, shaders::VIGNETTE_FRAGMENT, error)) return false;
    _triangle.Build();
    return true;
}

const ShaderProgram* RecordedCommands::ProgramFor(MaterialShader shader) const {
    switch (shader) {
        case MaterialShader::Lit: return nullptr;
        case MaterialShader::Invert: return &_invert;
        case MaterialShader::Tint: return &_tint;
        case MaterialShader::Vignette: return &_vignette;
    }
    return nullptr;
}

RenderTarget* RecordedCommands::Find(const RenderTargetIdentifier& id, RenderTarget& cameraTarget) {
    if (id.kind == RenderTargetIdentifier::Kind::CameraColor) return &cameraTarget;
    if (id.kind != RenderTargetIdentifier::Kind::Temporary) return nullptr;
    for (Temporary& temporary : _temporaries) {
        if (temporary.nameId == id.nameId) return temporary.live ? temporary.target.get() : nullptr;
    }
    return nullptr;
}

void RecordedCommands::Get(int nameId, int width, int height) {
    Temporary* slot = nullptr;
    for (Temporary& temporary : _temporaries) {
        if (temporary.nameId == nameId) slot = &temporary;
    }
    if (!slot) {
        slot = &_temporaries.emplace_back();
        slot->nameId = nameId;
        slot->target = std::make_unique<RenderTarget>();
    }
    // Of the camera's image: the size the frame is drawn at now (the recorded descriptor is the
    // size the pipeline knew, a frame behind when the window was just resized).
    slot->live = slot->target->Resize(width, height, false);
}

void RecordedCommands::Release(int nameId) {
    for (Temporary& temporary : _temporaries) {
        if (temporary.nameId == nameId) temporary.live = false;
    }
}

void RecordedCommands::Blit(const RenderCommand& command, RenderTarget& cameraTarget) {
    RenderTarget* source = Find(command.source, cameraTarget);
    RenderTarget* destination = Find(command.destination, cameraTarget);
    if (!source || !destination) {
        // The pipeline's own tracking makes this a fault of a pass: a target it never got. Said
        // once: the same pass would say it every frame.
        if (!_reportedMissingTarget) Log::Error("A render pass blits from or to a target it has not got; the blit is skipped");
        _reportedMissingTarget = true;
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    unsigned texture = source->Texture();
    if (source == destination) {
        // GL can't read the texture it draws into: read a copy.
        if (!_scratch.Resize(source->Width(), source->Height(), false)) return;
        _scratch.Bind();
        _triangle.Draw(texture, _copy);
        texture = _scratch.Texture();
    }
    const ShaderProgram* program = command.material ? ProgramFor(command.material->Shader()) : nullptr;
    if (!program && source != destination && source->Width() == destination->Width() && source->Height() == destination->Height()) {
        // A plain copy of the same size: the framebuffer blit, no shading at all.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination->Framebuffer());
        glBlitFramebuffer(0, 0, source->Width(), source->Height(), 0, 0, destination->Width(), destination->Height(), GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    destination->Bind();
    if (!program) {
        _triangle.Draw(texture, _copy);
        return;
    }
    program->Use();
    const ColorRGBA color = command.material->Color();
    glUniform4f(program->Uniform("uColor"), color.r, color.g, color.b, color.a);
    _triangle.Draw(texture, *program);
}

bool RecordedCommands::Execute(const RenderContext& frame, int cameraId, RenderTarget& cameraTarget, ICameraStages& stages) {
    bool any = false;
    for (const ExecutedCommand& executed : frame.Commands()) {
        if (executed.cameraId != cameraId) continue;
        any = true;
        const RenderCommand& command = executed.command;
        switch (command.kind) {
            case RenderCommand::Kind::DrawOpaques: stages.DrawOpaques(cameraTarget); break;
            case RenderCommand::Kind::DrawTransparents: stages.DrawTransparents(cameraTarget); break;
            case RenderCommand::Kind::GetTemporary: Get(command.nameId, cameraTarget.Width(), cameraTarget.Height()); break;
            case RenderCommand::Kind::ReleaseTemporary: Release(command.nameId); break;
            case RenderCommand::Kind::Blit: Blit(command, cameraTarget); break;
        }
    }
    // The pipeline releases every temporary when a camera ends; one left live would be a fault there.
    for (Temporary& temporary : _temporaries) temporary.live = false;
    return any;
}

}  // namespace engine::gl
