/*
 * Owns one vertex array without attributes and draws three vertices with it, so Build has to come
 * before Draw.
 */
#include "engine/render/gl/FullScreenTriangle.h"

#include <epoxy/gl.h>

#include "engine/render/gl/DrawCalls.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

FullScreenTriangle::~FullScreenTriangle() {
    if (_emptyVertexArray != 0) glDeleteVertexArrays(1, &_emptyVertexArray);
}

void FullScreenTriangle::Build() {
    if (_emptyVertexArray == 0) glGenVertexArrays(1, &_emptyVertexArray);
}

void FullScreenTriangle::Draw(unsigned texture, const ShaderProgram& program) const {
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A sampler uniform takes the texture unit's index, so 0 matches GL_TEXTURE0; glUniform writes
    // to the program in use, hence Use first.
    glUniform1i(program.Uniform("uSource"), 0);
    glBindVertexArray(_emptyVertexArray);
    DrawCalls::Arrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
