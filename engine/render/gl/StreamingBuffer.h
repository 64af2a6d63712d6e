#pragma once
// A GL buffer refilled every frame (the interface's vertices, the ribbons'). Its storage grows to
// the largest frame seen and is then written in place, so that a steady frame makes the driver
// allocate nothing. Needs the GL context current while it lives.
#include <cstddef>

namespace engine::gl {

class StreamingBuffer {
public:
    StreamingBuffer() = default;
    ~StreamingBuffer();
    StreamingBuffer(const StreamingBuffer&) = delete;
    StreamingBuffer& operator=(const StreamingBuffer&) = delete;

    // Makes the buffer (once); 0 before.
    void Create();
    unsigned Id() const { return _buffer; }
    // Binds the buffer to `target` (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER) and puts `bytes`
    // of `data` at its start.
    void Upload(unsigned target, const void* data, std::size_t bytes);
    std::size_t Capacity() const { return _capacity; }

private:
    unsigned _buffer = 0;
    std::size_t _capacity = 0;  // bytes of storage the buffer has
};

}  // namespace engine::gl
