/*
 * Turns two shader bodies into a linked program and owns it. Build assembles and compiles each
 * stage, links them, and replaces the held program only at the end, so a failed rebuild leaves the
 * earlier one usable. Use and Uniform act on whichever program is held, so uniform locations must
 * be fetched again after a successful Build.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {

namespace {

GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program != 0) glDeleteProgram(_program);
}

bool ShaderProgram::Build(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, ShaderSource::Assemble(dialect, vertexBody), error);
    if (vertex == 0) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, ShaderSource::Assemble(dialect, fragmentBody), error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program lives on until that program is deleted, so these calls only
    // give up our hold, whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    if (_program != 0) glDeleteProgram(_program);
    _program = program;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace engine::gl
