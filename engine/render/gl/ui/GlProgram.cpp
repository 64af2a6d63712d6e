/*
 * Compiles a vertex and a fragment body under the header for the current context and links them in
 * the constructor. Failures go to the log, and callers learn of them through Valid. The context
 * must be current from construction to destruction, since even the choice of header asks it.
 */
#include "engine/render/gl/ui/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log::Error(std::string("A user-interface shader did not compile: ") + log.data());
    glDeleteShader(shader);
    return 0;
}
}  // namespace

std::string GlProgram::VersionHeader() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision mediump float;\n";
}

GlProgram::GlProgram(const char* vertexBody, const char* fragmentBody) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VersionHeader() + vertexBody);
    // Compiled even if the vertex stage failed, so that one run logs the errors of both.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, VersionHeader() + fragmentBody);
    if (vertex && fragment) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        glLinkProgram(_program);
        GLint ok = GL_FALSE;
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error("A user-interface shader program did not link");
            glDeleteProgram(_program);
            // Zero makes Valid false and keeps the destructor from deleting the program a second
            // time.
            _program = 0;
        }
    }
    // Reached on every path: it frees a lone stage whose partner failed, and after linking it
    // releases shaders the program no longer needs from us.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

}  // namespace engine::gl
