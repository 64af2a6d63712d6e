#pragma once
// A mesh to draw at its object's transform, as data: one of the built-in shapes (unit size, scaled
// by the transform) and a material. A headless run keeps it; the window's backend draws it.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

// Built-in meshes, all centred on the origin: a cube of edge 1, a sphere of diameter 1, and a
// capsule of diameter 1 and height 2 along y.
enum class MeshShape { Box = 0, Sphere = 1, Capsule = 2 };

class MeshRenderer : public Component {
public:
    static void DeclareFields(FieldDeclarer<MeshRenderer>& fields) {
        fields.Add("mesh", &MeshRenderer::mesh).EnumNames({"Box", "Sphere", "Capsule"});
        fields.Add("material", &MeshRenderer::material);
    }

    MeshShape Mesh() const { return mesh; }
    void SetMesh(MeshShape value) { mesh = value; }
    // May be missing: the backend then draws the mesh in plain white.
    Material* GetMaterial() const { return material.Get(); }
    void SetMaterial(Material* value) { material.asset = value; }

private:
    MeshShape mesh = MeshShape::Box;
    AssetRef<Material> material;
};

}  // namespace engine
