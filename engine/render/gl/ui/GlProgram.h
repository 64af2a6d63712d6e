#pragma once
// A linked shader program from bodies written once for both OpenGL 3.3 core and OpenGL ES 3.0 /
// WebGL 2: the version line (and the precision ES needs) is put in front here.
#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

class GlProgram {
public:
    // Logs and leaves the program invalid (0) when a stage fails to compile or link.
    GlProgram(const char* vertexBody, const char* fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _program; }
    bool Valid() const { return _program != 0; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

    // The first line of every shader for the current context.
    static std::string VersionHeader();

private:
    GLuint _program = 0;
};

}  // namespace engine::gl
