#pragma once
// An enemy's bullet. It flies straight at a constant speed, moved by the game every physics step;
// passes through the actors it was told to ignore; damages the first other actor whose hit volume
// it enters and is spent there; is sent back by an invincible (dashing) player; and bounces off
// solid scene geometry a limited number of times, straight away from the surface it met.
//
// A bullet taken from the pool is spent by going back to it (its object is deactivated); one
// instantiated on its own is destroyed. The template's collider is a trigger, on a kinematic body,
// so that every collider it enters is reported.
#include <vector>

#include "Ingame/Projectile.h"
#include "Support/PoolObject.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame {

class Bullet : public Support::PoolObject, public Projectile {
public:
    enum class ReflectionType {
        Surface = 0,  // bounced off scene geometry
        Player = 1,   // sent back by the player
    };

    static void DeclareFields(engine::FieldDeclarer<Bullet>& fields) {
        fields.Add("maxNumberOfBounces", &Bullet::maxNumberOfBounces).Min(0);
        fields.Add("speed", &Bullet::speed).Min(0);
        fields.Add("speedAfterPlayerReflection", &Bullet::speedAfterPlayerReflection).Min(0);
        fields.Add("damage", &Bullet::damage).Min(0);
    }

    // Raised at every change of direction, before the speed or the direction changes.
    engine::Event<Bullet, ReflectionType> OnReflect;

    void Launch(const engine::Transform& destination, std::span<const engine::Ref<ActorStats>> ignoreHitActors) override;
    void Launch(engine::Vec3 direction, std::span<const engine::Ref<ActorStats>> ignoreHitActors) override;

    // The unit direction of flight; zero until launched.
    engine::Vec3 FlyingDirection() const { return _flyingDirection; }
    float CurrentSpeed() const { return _currentSpeed; }
    int BounceCount() const { return _bounceCount; }
    int MaxNumberOfBounces() const { return maxNumberOfBounces; }
    // Whether it passes through `actor` unhurt (its shooter; the player, once sent back by it).
    bool Ignores(const ActorStats& actor) const { return IsIgnored(&actor); }

    // A fresh flight for a copy the pool hands out again.
    void OnObjectReuse() override;

protected:
    void OnCreate() override;
    // A tuning value below 0, infinite or not a number becomes 0.
    void OnEdit() override;
    void OnPhysicsStep() override;
    void OnTriggerEntry(engine::Collider& other) override;
    // The flight line ahead, as far as one second carries the bullet.
    void OnDrawGuides(engine::Guides& guides) override;

private:
    bool IsIgnored(const ActorStats* actor) const;
    void Reflect(engine::Vec3 direction, ReflectionType reflectionType);
    void SetIgnored(std::span<const engine::Ref<ActorStats>> actors);
    // Damage dealt or bounces used up: back to the pool, or destroyed when not pooled.
    void Spend();

    int maxNumberOfBounces = 0;
    float speed = 1.0f;                       // units per second
    float speedAfterPlayerReflection = 1.0f;  // units per second
    float damage = 1.0f;

    // The bullet's own copy; its capacity stays, so a pooled bullet's launch makes no allocation.
    std::vector<engine::Ref<ActorStats>> _ignoreHitActors;
    engine::Vec3 _flyingDirection;
    float _currentSpeed = 0.0f;
    int _bounceCount = 0;
    bool _isPooled = false;  // handed out by the pool at least once
};

}  // namespace Ingame
