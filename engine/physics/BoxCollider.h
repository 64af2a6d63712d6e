#pragma once
// A box, centred at `center` in the object's own axes.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void DeclareFields(FieldDeclarer<BoxCollider>& fields);

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    // Full size along the object's axes, before its scale.
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

    engine::Bounds Bounds() const override;
    Vec3 ClosestPoint(Vec3 position) const override;
    ColliderGeometry Geometry() const override;

private:
    Vec3 center;
    Vec3 size = Vec3::One();
};

}  // namespace engine
