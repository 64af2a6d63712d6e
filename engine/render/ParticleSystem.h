#pragma once
// A particle emitter, as data. Playing, it emits `burstCount` particles at once and then
// `emissionRate` particles a second for `duration` seconds (again and again when looping); each
// particle leaves the object's position inside a cone around the object's up axis, flies at
// `startSpeed` under `gravityModifier` times the world's gravity and dies after `startLifetime`.
// Time is scaled game time, so slow motion slows a spray down. A headless run simulates and keeps
// the particles; the window's backend draws them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;  // world units per second
    float age = 0.0f;
    float lifetime = 0.0f;
};

class ParticleSystem : public Component {
public:
    static void DeclareFields(FieldDeclarer<ParticleSystem>& fields) {
        fields.Add("duration", &ParticleSystem::duration).Min(0);
        fields.Add("looping", &ParticleSystem::looping);
        fields.Add("playOnAwake", &ParticleSystem::playOnAwake);
        fields.Add("burstCount", &ParticleSystem::burstCount).Min(0);
        fields.Add("emissionRate", &ParticleSystem::emissionRate).Min(0);
        fields.Add("startLifetime", &ParticleSystem::startLifetime).Min(0);
        fields.Add("startSpeed", &ParticleSystem::startSpeed).Min(0);
        fields.Add("startSize", &ParticleSystem::startSize).Min(0);
        fields.Add("startColor", &ParticleSystem::startColor);
        fields.Add("gravityModifier", &ParticleSystem::gravityModifier);
        fields.Add("coneAngle", &ParticleSystem::coneAngle).Range(0, 180);
        fields.Add("maxParticles", &ParticleSystem::maxParticles).Min(0);
    }

    // Starts emitting from the beginning of a cycle; nothing when already playing.
    void Play();
    // Stops emitting; particles already out live on (Clear removes them).
    void Stop();
    void Clear() { _particles.clear(); }
    // Emitting, or particles still alive from the last play.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    bool IsPlaying() const { return _playing; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    float Duration() const { return duration; }
    bool Looping() const { return looping; }
    float StartSize() const { return startSize; }
    ColorRGBA StartColor() const { return startColor; }

    // Advances the simulation by `deltaTime` seconds (the frame does this with scaled time).
    void Simulate(float deltaTime);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Emit(int count);

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    int burstCount = 20;
    float emissionRate = 0.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    ColorRGBA startColor = ColorRGBA::Red();
    float gravityModifier = 1.0f;
    float coneAngle = 30.0f;
    int maxParticles = 500;

    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0.0f;      // seconds into the current emission cycle
    float _emissionCarry = 0.0f;  // fractional particles owed by the rate
};

}  // namespace engine
