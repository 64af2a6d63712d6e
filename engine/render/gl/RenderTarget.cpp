/*
 * Owns the GL objects of one off-screen picture and remakes them together when the size or the
 * wish for depth changes. Resize() has to succeed before the target can be drawn into or read, and
 * it does not bind it for drawing: Bind() does that and sets the viewport to match. Release()
 * serves the destructor, a remake and a failed build alike, and needs the GL context current.
 */
#include "engine/render/gl/RenderTarget.h"

#include <epoxy/gl.h>

namespace engine::gl {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    if (_texture != 0) glDeleteTextures(1, &_texture);
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    _depth = _texture = _framebuffer = 0;
    _width = _height = 0;
}

bool RenderTarget::Resize(int width, int height, bool withDepth) {
    // _framebuffer is 0 after a failed build, so asking for the same size again makes a new
    // attempt.
    if (_framebuffer != 0 && width == _width && height == _height && withDepth == _withDepth) return true;
    Release();
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter reads mipmaps, and only level 0 exists here; without this line
    // the texture would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _width = width;
    _height = height;
    _withDepth = withDepth;
    if (!complete) Release();
    return complete;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

}  // namespace engine::gl
