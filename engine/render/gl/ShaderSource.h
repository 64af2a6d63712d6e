#pragma once
// Shader bodies are written once, in the GLSL that both desktop OpenGL 3.3 and OpenGL ES 3.0 /
// WebGL 2 accept; the version line (and ES's precision) is put in front for the context at hand.
#include <string>
#include <string_view>

namespace engine::gl {

enum class GlslDialect { Desktop330, Es300 };

class ShaderSource {
public:
    static std::string Assemble(GlslDialect dialect, std::string_view body);
};

}  // namespace engine::gl
