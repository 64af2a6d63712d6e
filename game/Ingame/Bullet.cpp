/*
 * Carries a projectile from launch to its end. Launch stores the ignore list, the rotation and the
 * direction, and OnPhysicsStep then moves the transform along that direction. OnTriggerEntry
 * decides each contact: pass through, damage and Spend, or turn round in Reflect. Speed and bounce
 * count are not set by Launch but by OnCreate or OnObjectReuse, so one of these has to come before
 * a flight.
 */
#include "Ingame/Bullet.h"

#include <algorithm>
#include <cmath>

#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Audio/SoundNames.h"
#include "Ingame/AI/HitBox.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Guides.h"

namespace Ingame {

namespace {
// A tuning value below 0, infinite or not a number would send the bullet nowhere sensible: 0.
float FiniteNotBelowZero(float value) { return std::isfinite(value) && value >= 0.0f ? value : 0.0f; }
}  // namespace

void Bullet::OnCreate() { _currentSpeed = speed; }

// Works on the authored values only: a bullet already in flight keeps its _currentSpeed, while an
// edited speedAfterPlayerReflection counts from the next reflection by a player.
void Bullet::OnEdit() {
    maxNumberOfBounces = std::max(maxNumberOfBounces, 0);
    speed = FiniteNotBelowZero(speed);
    speedAfterPlayerReflection = FiniteNotBelowZero(speedAfterPlayerReflection);
    damage = FiniteNotBelowZero(damage);
}

void Bullet::OnObjectReuse() {
    _isPooled = true;
    _ignoreHitActors.clear();
    _flyingDirection = engine::Vec3::Zero();
    _currentSpeed = speed;
    _bounceCount = 0;
}

void Bullet::SetIgnored(std::span<const engine::Ref<ActorStats>> actors) { _ignoreHitActors.assign(actors.begin(), actors.end()); }

void Bullet::Launch(const engine::Transform& destination, std::span<const engine::Ref<ActorStats>> ignoreHitActors) {
    SetIgnored(ignoreHitActors);
    engine::Transform& transform = GetTransform();
    const engine::Vec3 toDestination = destination.Position() - transform.Position();
    transform.SetRotation(engine::Quat::LookRotation(toDestination));
    _flyingDirection = toDestination.Normalized();
}

void Bullet::Launch(engine::Vec3 direction, std::span<const engine::Ref<ActorStats>> ignoreHitActors) {
    SetIgnored(ignoreHitActors);
    GetTransform().SetRotation(engine::Quat::LookRotation(direction));
    _flyingDirection = direction.Normalized();
}

void Bullet::OnPhysicsStep() {
    if (_currentSpeed == 0.0f || _flyingDirection == engine::Vec3::Zero()) return;
    engine::Transform& transform = GetTransform();
    // Scaled by the fixed step, so speed 10 with a step of 0.02 s moves the bullet 0.2 units.
    transform.SetPosition(transform.Position() + _flyingDirection * (_currentSpeed * engine::Time::FixedDeltaTime()));
}

bool Bullet::IsIgnored(const ActorStats* actor) const {
    // Callers pass a non-null actor, so an entry whose Get() yields null cannot count as a match.
    return std::any_of(_ignoreHitActors.begin(), _ignoreHitActors.end(),
                       [actor](const engine::Ref<ActorStats>& ignored) { return ignored.Get() == actor; });
}

void Bullet::OnTriggerEntry(engine::Collider& other) {
    if (const auto* hitBox = other.GetComponent<AI::HitBox>()) {
        ActorStats* actor = hitBox->AttachedActorStats();
        // A hit volume whose actor is gone stops nothing: it is passed like one of an ignored actor.
        if (!actor || IsIgnored(actor)) return;
        if (actor->IsInvincible()) {
            // The list is replaced, not extended: the shooter, ignored until now, can be hit by
            // its own bullet, and the player who sent it back cannot.
            _ignoreHitActors.clear();
            _ignoreHitActors.emplace_back(actor);
            // Uses up the bounces, so the next solid surface spends the bullet: with a maximum of
            // 3 the count becomes 3, and 3 >= 3 ends it.
            _bounceCount = maxNumberOfBounces;
            Reflect(_flyingDirection * -1.0f, ReflectionType::Player);
            return;
        }
        actor->TakeDamage(damage);
        Spend();
        return;
    }
    // Lets the bullet leave through the solid collider of an ignored actor. The solid collider of
    // any other actor is treated below like scenery, without damage.
    if (const auto* actor = other.GetComponent<ActorStats>(); actor && IsIgnored(actor)) return;
    if (other.IsTrigger()) return;
    // With a maximum of 2, the contacts at counts 0 and 1 bounce and the third spends the bullet;
    // with 0 the first one does.
    if (_bounceCount >= maxNumberOfBounces) {
        Spend();
        return;
    }
    const engine::Vec3 position = GetTransform().Position();
    // The new direction runs from the nearest point of the collider to the bullet's centre,
    // whatever the incoming angle: centre (0, 1.2, 0) and nearest point (0, 1, 0) send it straight
    // up.
    Reflect(position - other.ClosestPoint(position), ReflectionType::Surface);
    ++_bounceCount;
}

void Bullet::Reflect(engine::Vec3 direction, ReflectionType reflectionType) {
    OnReflect.Raise(reflectionType);
    if (reflectionType == ReflectionType::Player) {
        _currentSpeed = speedAfterPlayerReflection;
        Audio::SoundBank::Play(Audio::SoundNames::BULLET_SENT_BACK);
    }
    // The bullet's centre inside the collider leaves no way out to take: any up-and-forward one.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) {
        // The lower bound of 0.1 keeps the vector's length above zero for the normalizing below.
        const float x = engine::Random::Range(0.1f, 1.0f);
        const float y = engine::Random::Range(0.1f, 1.0f);
        direction = engine::Vec3(x, y, 0.0f);
    }
    _flyingDirection = direction.Normalized();
    GetTransform().SetRotation(engine::Quat::LookRotation(_flyingDirection));
}

void Bullet::Spend() {
    if (_isPooled) {
        GetSceneObject().SetActive(false);
    } else {
        engine::Destroy(GetSceneObject());
    }
}

void Bullet::OnDrawGuides(engine::Guides& guides) {
    const engine::Vec3 position = GetTransform().Position();
    guides.SetColor(engine::ColorRGBA::White(), "bullet: where it flies in the next second");
    guides.DrawLine(position, position + _flyingDirection * _currentSpeed);
}

}  // namespace Ingame
