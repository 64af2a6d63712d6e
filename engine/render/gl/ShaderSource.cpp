/*
 * Joins header and body in this order because GLSL accepts #version only ahead of all other code.
 */
#include "engine/render/gl/ShaderSource.h"

namespace engine::gl {

std::string ShaderSource::Assemble(GlslDialect dialect, std::string_view body) {
    std::string text = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    text += body;
    return text;
}

}  // namespace engine::gl
