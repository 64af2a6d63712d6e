#include "engine/render/gl/StreamingBuffer.h"

#include <epoxy/gl.h>

namespace engine::gl {

StreamingBuffer::~StreamingBuffer() {
    if (_buffer != 0) glDeleteBuffers(1, &_buffer);
}

void StreamingBuffer::Create() {
    if (_buffer == 0) glGenBuffers(1, &_buffer);
}

void StreamingBuffer::Upload(unsigned target, const void* data, std::size_t bytes) {
    glBindBuffer(target, _buffer);
    if (bytes > _capacity) {
        // Half as much again, so that a slowly growing frame does not regrow every time.
        std::size_t grown = _capacity + _capacity / 2;
        if (grown < bytes) grown = bytes;
        glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
        _capacity = grown;
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
