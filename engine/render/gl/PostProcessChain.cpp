/*
 * Carries the scene's picture through two off-screen targets in turn until it reaches the window.
 * _current tells which target holds the latest picture: Source() reads that one, Destination()
 * hands out the other, and Swap() moves the index once a step has drawn. SceneTarget() has to come
 * before Present() in a frame, since it stores the size that the intermediate targets take.
 */
#include "engine/render/gl/PostProcessChain.h"

#include <epoxy/gl.h>

#include "engine/render/gl/Shaders.h"

namespace engine::gl {

bool PostProcessChain::Build(GlslDialect dialect, std::string& error) {
    if (!_copy.Build(dialect, shaders::FULL_SCREEN_VERTEX, shaders::COPY_FRAGMENT, error)) return false;
    if (!_aberration.Build(dialect, shaders::FULL_SCREEN_VERTEX, shaders::CHROMATIC_ABERRATION_FRAGMENT, error)) return false;
    _triangle.Build();
    return true;
}

RenderTarget& PostProcessChain::SceneTarget(int width, int height, bool& ok) {
    _width = width;
    _height = height;
    ok = _scene.Resize(width, height, true);
    return _scene;
}

unsigned PostProcessChain::Source() const { return _current < 0 ? _scene.Texture() : _pingPong[_current].Texture(); }

RenderTarget& PostProcessChain::Destination() {
    // From -1 the next target is 0, then 1, then 0 again. The index moves only in Swap(), so
    // repeated calls within one step return the same target.
    RenderTarget& next = _pingPong[_current == 0 ? 1 : 0];
    next.Resize(_width, _height, false);
    return next;
}

RenderTarget& PostProcessChain::Temporary(int slot) {
    // A negative slot falls back to slot 0. The targets are held by pointer, so a reference
    // already handed out survives the vector's growth.
    const auto index = static_cast<std::size_t>(slot < 0 ? 0 : slot);
    while (_temporaries.size() <= index) _temporaries.push_back(std::make_unique<RenderTarget>());
    _temporaries[index]->Resize(_width, _height, false);
    return *_temporaries[index];
}

void PostProcessChain::Blit(unsigned texture, RenderTarget& target, const ShaderProgram* program) {
    target.Bind();
    _triangle.Draw(texture, program ? *program : _copy);
}

void PostProcessChain::Present(float aberrationIntensity, int windowWidth, int windowHeight) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _current = -1;
    if (aberrationIntensity > 0.0f) {
        // The last step draws straight into the window: one full-screen copy less.
        const bool last = _passes.empty();
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, windowWidth, windowHeight);
        } else {
            Destination().Bind();
        }
        // glUniform1f writes to the program in use, so Use() comes first.
        _aberration.Use();
        glUniform1f(_aberration.Uniform("uIntensity"), aberrationIntensity);
        _triangle.Draw(Source(), _aberration);
        if (last) return;
        Swap();
    }
    for (const auto& pass : _passes) {
        // A pass that leaves its result in Destination() makes it the next source.
        pass->Execute(*this);
        Swap();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    _triangle.Draw(Source(), _copy);
}

}  // namespace engine::gl
