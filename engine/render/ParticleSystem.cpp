/*
 * Simulates a particle spray on the CPU. OnFrame passes the frame's time to Simulate, which first
 * ages, moves and removes the living particles, then, while playing, emits what the cycle owes.
 * Play opens a cycle with a burst, and both bursts and the steady rate go through Emit, which
 * enforces the particle cap.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr float GRAVITY = -9.81f;
constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// A direction within `halfAngle` degrees of local up, drawn uniformly over the cone's cap.
Vec3 ConeDirection(float halfAngle) {
    const float cosMax = std::cos(halfAngle * DEGREES_TO_RADIANS);
    // Equal steps of the cosine cover equal areas of a sphere, so drawing the cosine rather than
    // the angle keeps directions from crowding around the axis.
    const float cosTheta = Random::Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Random::Range(0.0f, 2.0f * 3.14159265358979f);
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}
}  // namespace

void ParticleSystem::OnStart() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _cycleTime = 0.0f;
    _emissionCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Emit(int count) {
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Quat rotation = transform.Rotation();
    // At the cap the rest of the count is dropped: with 495 alive and a cap of 500, a burst of 20
    // adds 5.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = (rotation * ConeDirection(coneAngle)) * startSpeed;
        particle.lifetime = startLifetime;
        _particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const float fall = GRAVITY * gravityModifier * deltaTime;
    for (Particle& particle : _particles) {
        particle.age += deltaTime;
        particle.velocity.y += fall;
        particle.position = particle.position + particle.velocity * deltaTime;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    // Emission by rate over the part of the frame that falls inside the cycle.
    float emitting = deltaTime;
    _cycleTime += deltaTime;
    if (_cycleTime >= duration) {
        // Removes the time past the cycle's end: reaching 1.05 in a 1 second cycle after a 0.1
        // step leaves 0.05 to emit in.
        emitting -= _cycleTime - duration;
        // A zero duration stops even when looping, as fmod by zero gives NaN.
        if (looping && duration > 0.0f) {
            _cycleTime = std::fmod(_cycleTime, duration);
            emitting = deltaTime;  // a looping system emits all through the frame
            Emit(burstCount);      // each cycle opens with its burst
        } else {
            _playing = false;
        }
    }
    // Whole particles leave now and the fraction waits: 25 a second over 0.1 seconds owes 2.5, so
    // 2 go out and 0.5 is carried.
    _emissionCarry += emissionRate * std::max(0.0f, emitting);
    const int due = static_cast<int>(_emissionCarry);
    _emissionCarry -= static_cast<float>(due);
    Emit(due);
}

}  // namespace engine
