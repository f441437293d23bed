#pragma once
// A simple particle system drawn as camera-facing quads with its material (additive or alpha
// blended). Particles start at the object with a speed along its +z spread in a cone, live a
// random time between minLifetime and maxLifetime, fall with gravity and fade out.
//
// Play/Stop act on the child systems too unless told otherwise; Stop ends emission and lets the
// living particles die out; Play after Stop starts again from time 0 (bursts fire again).
// JSON: {"type": "ParticleSystem", "materials": ["Spark"], "looping": false, "duration": 0.2,
//        "emissionRate": 0, "bursts": [{"time": 0, "count": 30}], "minLifetime": 0.3,
//        "maxLifetime": 0.6, "startSpeed": 5, "startSize": 0.2, "startColor": [1,0.8,0.3,1]}
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Describe(Describer& d);
};

struct Particle {
    vec3 position{0};
    vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    static void Describe(Describer& d);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    bool emissionEnabled = true;  // the emission switch (off: plays but makes no new particles)
    float emissionRate = 10;      // particles per second
    std::vector<ParticleBurst> bursts;
    float minLifetime = 1;
    float maxLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    float shapeAngle = 25;  // cone half angle, degrees
    int maxParticles = 1000;
    bool fadeOut = true;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    // True once stopped (or never played) and no particle is left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation (the drawing system calls it once per frame with game time).
    void Simulate(float dt);
    Bounds worldBounds() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();
    void Spawn(int count);
    void FireBursts(float from, float to);  // bursts with a time in [from, to)
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace engine
