#pragma once
// Bullet's discrete dynamics world, opened up just enough to tell its speculative (predictive)
// contact manifolds from real ones.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::internal {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Made for continuous collision in the last step; empty unless a fast body moved.
    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const { return m_predictiveManifolds; }
};

}  // namespace engine::internal
