#pragma once
// Draws a texture over the whole bound target through a full-screen program: one triangle made
// from the vertex number (shaders::FULL_SCREEN_VERTEX), so there is no vertex data to keep.
namespace engine::gl {

class ShaderProgram;

class FullScreenTriangle {
public:
    FullScreenTriangle() = default;
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    // Needs the GL context current; once is enough.
    void Build();
    // `program` in use, `texture` as its sampler uSource; the program's other uniforms are the caller's.
    void Draw(unsigned texture, const ShaderProgram& program) const;

private:
    unsigned _emptyVertexArray = 0;  // core profiles draw nothing without one bound
};

}  // namespace engine::gl
