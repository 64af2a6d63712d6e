#pragma once
// A sphere, centred at `center` in the object's own axes. Its world radius follows the largest
// scale of the object's three axes.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void DeclareFields(FieldDeclarer<SphereCollider>& fields);

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);

    engine::Bounds Bounds() const override;
    Vec3 ClosestPoint(Vec3 position) const override;
    ColliderGeometry Geometry() const override;

private:
    Vec3 center;
    float radius = 0.5f;
};

}  // namespace engine
