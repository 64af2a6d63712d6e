#pragma once
// A capsule: a cylinder with two half-sphere caps, `height` from end to end (caps included),
// along the object's x, y or z axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static constexpr int X_AXIS = 0;
    static constexpr int Y_AXIS = 1;
    static constexpr int Z_AXIS = 2;

    static void DeclareFields(FieldDeclarer<CapsuleCollider>& fields);

    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);

    engine::Bounds Bounds() const override;
    Vec3 ClosestPoint(Vec3 position) const override;
    ColliderGeometry Geometry() const override;

private:
    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y_AXIS;
};

}  // namespace engine
