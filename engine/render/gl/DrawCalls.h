#pragma once
// Every draw call of the OpenGL backend goes through here, so that a frame's draw calls can be
// counted: the host resets the count before it draws a frame and reads it after.
//
// Kept per thread on purpose: GL calls go to the context current on the calling thread, and a
// window draws from one thread, so each window's count is its own.
#include <epoxy/gl.h>

namespace engine::gl {

class DrawCalls {
public:
    static void Arrays(GLenum mode, GLint first, GLsizei count);
    static void Elements(GLenum mode, GLsizei count, GLenum type, const void* indices);

    // Draw calls made on this thread since the last reset.
    static int Count();
    static void Reset();
};

}  // namespace engine::gl
