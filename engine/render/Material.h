#pragma once
// A surface look, as data: a colour and the shader the backend draws with. Materials are data
// assets, named in content and shared by every renderer that names them.
#include "engine/core/DataAsset.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The backend's shaders, by the names content gives them. A closed list: content can only name
// a shader the backend has, so a misspelt one is refused when the file is read.
enum class MaterialShader {
    Lit = 0,       // meshes: the colour lit by the scene's light
    Invert = 1,    // full-screen: every channel inverted
    Tint = 2,      // full-screen: the picture multiplied by the colour
    Vignette = 3,  // full-screen: the edges drawn towards the colour's rgb, by its alpha, most in the corners
};

class Material : public DataAsset {
public:
    static void DeclareFields(FieldDeclarer<Material>& fields) {
        fields.Add("color", &Material::color);
        fields.Add("shader", &Material::shader).EnumNames({"lit", "invert", "tint", "vignette"});
    }

    ColorRGBA Color() const { return color; }
    void SetColor(ColorRGBA value) { color = value; }
    // Meshes are drawn "lit"; a full-screen pass draws through any of the others.
    MaterialShader Shader() const { return shader; }
    void SetShader(MaterialShader value) { shader = value; }
    // Opaque materials are drawn first; anything less than fully opaque goes after them.
    bool IsTransparent() const { return color.a < 1.0f; }

private:
    ColorRGBA color = ColorRGBA::White();
    MaterialShader shader = MaterialShader::Lit;
};

}  // namespace engine
