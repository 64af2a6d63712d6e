#pragma once
// An off-screen picture to draw into: a colour texture and, when asked, a depth buffer.
namespace engine::gl {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes, when the size changed) the target; false when the driver refuses it.
    bool Resize(int width, int height, bool withDepth);
    void Bind() const;
    unsigned Texture() const { return _texture; }
    unsigned Framebuffer() const { return _framebuffer; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
    bool _withDepth = false;
};

}  // namespace engine::gl
