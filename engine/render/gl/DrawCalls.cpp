/*
 * Wraps two GL draw functions so that each call adds one to a per-thread counter, however many
 * vertices it draws.
 */
#include "engine/render/gl/DrawCalls.h"

namespace engine::gl {

namespace {
thread_local int calls = 0;
}  // namespace

void DrawCalls::Arrays(GLenum mode, GLint first, GLsizei count) {
    ++calls;
    glDrawArrays(mode, first, count);
}

void DrawCalls::Elements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++calls;
    glDrawElements(mode, count, type, indices);
}

int DrawCalls::Count() { return calls; }

void DrawCalls::Reset() { calls = 0; }

}  // namespace engine::gl
