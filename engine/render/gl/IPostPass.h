#pragma once
// A full-screen pass of the post-processing chain, run after the volume's effects, for drawing
// that belongs to the window rather than to the render pipeline: the pass reads the picture so
// far and writes the next one, with blits and temporary targets from the context. (The
// pipeline's passes run at their events inside the camera's rendering: see RecordedCommands.)
namespace engine::gl {

class RenderTarget;
class ShaderProgram;

class PostPassContext {
public:
    virtual ~PostPassContext() = default;
    // The picture so far (a colour texture) and where this pass must leave its result.
    virtual unsigned Source() const = 0;
    virtual RenderTarget& Destination() = 0;
    // A target of the frame's size that lives until the chain ends (`slot` picks one of several).
    virtual RenderTarget& Temporary(int slot) = 0;
    // Draws `texture` over all of `target` through `program` (a plain copy when null); the program's
    // sampler is named uSource.
    virtual void Blit(unsigned texture, RenderTarget& target, const ShaderProgram* program = nullptr) = 0;
};

class IPostPass {
public:
    virtual ~IPostPass() = default;
    virtual void Execute(PostPassContext& context) = 0;
};

}  // namespace engine::gl
