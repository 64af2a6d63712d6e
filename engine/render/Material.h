#pragma once
// A surface look, as data: a colour that the lit shader multiplies with its lighting. Materials are
// data assets, named in content and shared by every renderer that names them.
#include "engine/core/DataAsset.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Material : public DataAsset {
public:
    static void DeclareFields(FieldDeclarer<Material>& fields) {
        fields.Add("color", &Material::color);
        fields.Add("shader", &Material::shader);
    }

    ColorRGBA Color() const { return color; }
    void SetColor(ColorRGBA value) { color = value; }
    // The shader program the backend draws with ("lit" for meshes; full-screen passes name theirs).
    const std::string& Shader() const { return shader; }
    void SetShader(std::string value) { shader = std::move(value); }
    // Opaque materials are drawn first; anything less than fully opaque goes after them.
    bool IsTransparent() const { return color.a < 1.0f; }

private:
    ColorRGBA color = ColorRGBA::White();
    std::string shader = "lit";
};

}  // namespace engine
