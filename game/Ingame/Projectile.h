#pragma once
// Something an enemy fires: told where to fly and which actors to pass through.
#include <span>

#include "Ingame/ActorStats.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Ingame {

class Projectile {
public:
    virtual ~Projectile() = default;
    // Flies at where `destination` is now; the destination is not followed.
    virtual void Launch(const engine::Transform& destination, std::span<const engine::Ref<ActorStats>> ignoreHitActors) = 0;
    // Flies along `direction`.
    virtual void Launch(engine::Vec3 direction, std::span<const engine::Ref<ActorStats>> ignoreHitActors) = 0;

protected:
    Projectile() = default;
    Projectile(const Projectile&) = default;
    Projectile& operator=(const Projectile&) = default;
};

}  // namespace Ingame
