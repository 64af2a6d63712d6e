#pragma once
// One linked GL program made from a vertex and a fragment body (see ShaderSource).
#include <string>
#include <string_view>

#include "engine/render/gl/ShaderSource.h"

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the driver's log in `error`, when a stage does not compile or link.
    bool Build(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return _program; }

private:
    unsigned _program = 0;
};

}  // namespace engine::gl
