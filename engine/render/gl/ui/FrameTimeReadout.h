#pragma once
// The frame-time overlay as data: hidden at first, F3 shows and hides it; shown, it reads an
// engine's frame profile into rows of text: the frames per second and the mean frame with its
// physics, game and drawing over the frames the profile holds, and the last frame's draw calls.
// The rows are written into buffers of a fixed size: reading allocates nothing.
#include <array>
#include <cstddef>

namespace engine {
class FrameProfile;
class KeyboardMouseInput;
}  // namespace engine

namespace engine::gl {

class FrameTimeReadout {
public:
    static constexpr int ROWS = 6;
    static constexpr std::size_t VALUE_SIZE = 24;
    struct Row {
        const char* label = "";
        std::array<char, VALUE_SIZE> value{};  // null-terminated
    };

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Toggles on a press of F3 in this frame.
    void Update(const KeyboardMouseInput& input);
    // Fills the rows from `profile`.
    void Read(const FrameProfile& profile);
    const std::array<Row, ROWS>& Rows() const { return _rows; }

private:
    bool _visible = false;
    std::array<Row, ROWS> _rows{};
};

}  // namespace engine::gl
