#pragma once
// The renderer's own drawing of one camera, in the stages that recorded commands name
// (RenderCommand::DrawOpaques, DrawTransparents). Each stage binds its target and sets the GL
// state it needs itself: passes between the stages leave theirs behind.
namespace engine::gl {

class RenderTarget;

class ICameraStages {
public:
    virtual ~ICameraStages() = default;
    virtual void DrawOpaques(RenderTarget& target) = 0;
    virtual void DrawTransparents(RenderTarget& target) = 0;
};

}  // namespace engine::gl
