#pragma once
// Carries out the commands the render pipeline recorded for a camera, in their order: the
// renderer's own stages, and the passes of its features at their events (temporary targets got
// and released by name, blits between named targets, through a material's shader or as copies).
// The camera's colour target is the picture the window shows. GL objects are kept from frame to
// frame: a temporary released is there for the next frame's get of the same name.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/gl/FullScreenTriangle.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
class RenderContext;
struct RenderCommand;
}  // namespace engine

namespace engine::gl {

class ICameraStages;

class RecordedCommands {
public:
    // Makes the full-screen materials' programs; false, with the reason, when one does not build.
    bool Build(GlslDialect dialect, std::string& error);

    // Carries out the commands of `frame` recorded for the camera `cameraId`, drawing into
    // `cameraTarget` (bound, of the frame's size). False when there are none for that camera:
    // nothing was drawn, and the caller draws the stages itself.
    bool Execute(const RenderContext& frame, int cameraId, RenderTarget& cameraTarget, ICameraStages& stages);

    // The program a full-screen blit through `shader` draws with; null for one that draws meshes
    // (such a blit is a plain copy).
    const ShaderProgram* ProgramFor(MaterialShader shader) const;

private:
    struct Temporary {
        int nameId = 0;
        bool live = false;  // got and not yet released this frame
        std::unique_ptr<RenderTarget> target;
    };

    RenderTarget* Find(const RenderTargetIdentifier& id, RenderTarget& cameraTarget);
    void Get(int nameId, int width, int height);
    void Release(int nameId);
    void Blit(const RenderCommand& command, RenderTarget& cameraTarget);

    ShaderProgram _copy;
    ShaderProgram _invert;
    ShaderProgram _tint;
    ShaderProgram _vignette;
    FullScreenTriangle _triangle;
    std::vector<Temporary> _temporaries;  // a handful of names: a scan finds one
    RenderTarget _scratch;                // a blit onto its own source reads a copy from here
    bool _reportedMissingTarget = false;
};

}  // namespace engine::gl
