#pragma once
// What happens to the scene's picture before it reaches the window: the post-processing volume's
// chromatic aberration at its intensity, then the added full-screen passes in order, then a copy
// to the window. Each step reads one off-screen target and writes the other. (The renderer's own
// passes run before, inside the camera's rendering: see RecordedCommands.)
#include <memory>
#include <vector>

#include "engine/render/gl/FullScreenTriangle.h"
#include "engine/render/gl/IPostPass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

class PostProcessChain : private PostPassContext {
public:
    // False, with the reason, when a shader does not build.
    bool Build(GlslDialect dialect, std::string& error);
    void AddPass(std::unique_ptr<IPostPass> pass) { _passes.push_back(std::move(pass)); }

    // Where the scene is drawn (colour and depth), sized to the frame.
    RenderTarget& SceneTarget(int width, int height, bool& ok);
    // Runs the chain over the scene target and leaves the result in the window's framebuffer.
    // An aberration intensity of 0 (or no volume) skips that step.
    void Present(float aberrationIntensity, int windowWidth, int windowHeight);

private:
    unsigned Source() const override;
    RenderTarget& Destination() override;
    RenderTarget& Temporary(int slot) override;
    void Blit(unsigned texture, RenderTarget& target, const ShaderProgram* program) override;
    void Swap() { _current = _current == 0 ? 1 : 0; }  // the destination becomes the source

    ShaderProgram _copy;
    ShaderProgram _aberration;
    FullScreenTriangle _triangle;
    RenderTarget _scene;
    RenderTarget _pingPong[2];
    std::vector<std::unique_ptr<RenderTarget>> _temporaries;
    std::vector<std::unique_ptr<IPostPass>> _passes;
    int _current = -1;  // the ping-pong target holding the picture; -1 while it is the scene target
    int _width = 0;
    int _height = 0;
};

}  // namespace engine::gl
