/*
 * Simulates particles on the CPU: a Simulate call ages and moves the living ones, removes the
 * expired, then lets a playing system spawn new ones from its rate and bursts. Play, Stop and the
 * enable callbacks switch the playing flag, and a fresh start resets the clock and the emission
 * remainder. Particles keep their own positions after Spawn, so they stay behind when the object
 * moves. While enabled, the system is listed in the render registry.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/detail/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem)

void ParticleBurst::Describe(Describer& d) {
    d.Field("time", &ParticleBurst::time);
    d.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Describer& d) {
    Renderer::Describe(d);
    d.Field("playOnAwake", &ParticleSystem::playOnAwake);
    d.Field("looping", &ParticleSystem::looping);
    d.Field("duration", &ParticleSystem::duration);
    d.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    d.Field("emissionRate", &ParticleSystem::emissionRate);
    d.Field("bursts", &ParticleSystem::bursts);
    d.Field("minLifetime", &ParticleSystem::minLifetime);
    d.Field("maxLifetime", &ParticleSystem::maxLifetime);
    d.Field("startSpeed", &ParticleSystem::startSpeed);
    d.Field("startSize", &ParticleSystem::startSize);
    d.Field("startColor", &ParticleSystem::startColor);
    d.Field("gravityModifier", &ParticleSystem::gravityModifier);
    d.Field("shapeAngle", &ParticleSystem::shapeAngle);
    d.Field("maxParticles", &ParticleSystem::maxParticles);
    d.Field("fadeOut", &ParticleSystem::fadeOut);
}

void ParticleSystem::Awake() {
    // The lowest bit is forced on because the xorshift in Random01 would stay at zero forever from
    // a zero seed.
    rng_ = static_cast<uint32_t>(instanceId() * 2654435761u) | 1u;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    detail::AddOnce(detail::Registry().particles, this);
    if (playOnAwake && !playing_) {
        playing_ = true;
        time_ = 0;
        emitAccumulator_ = 0;
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    detail::RemoveFrom(detail::Registry().particles, this);
    // A deactivated effect starts over when it comes back.
    playing_ = false;
    particles_.clear();
}

// The low 24 bits of the new state fit a float exactly; dividing by their largest value gives 0 to
// 1, both ends included.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::Play(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) systems = GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* s : systems) {
        // Playing again after a stop starts over; playing a playing system changes nothing.
        if (s->playing_) continue;
        s->playing_ = true;
        s->time_ = 0;
        s->emitAccumulator_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) systems = GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* s : systems) s->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) systems = GetComponentsInChildren<ParticleSystem>(true);
    for (ParticleSystem* s : systems) s->particles_.clear();
}

// Works on a stopped system and with emission off too; maxParticles still limits it.
void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
    const Transform* t = transform();
    const vec3 origin = t->position();
    const quat rot = t->rotation();
    const float spread = glm::radians(std::clamp(shapeAngle, 0.f, 180.f));
    // Particles over the limit are dropped, not put off: with 990 of 1000 alive, a request for 30
    // makes 10.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // A direction inside the cone around the object's forward.
        const float cosA = 1 - Random01() * (1 - std::cos(spread));
        const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
        const float phi = Random01() * 6.2831853f;
        const vec3 dir = rot * vec3(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(1e-3f, minLifetime + (std::max(maxLifetime, minLifetime) - minLifetime) * Random01());
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    // from is included and to is not, so a burst on the border between two frames fires once: one
    // at 0.1 is passed over in 0 to 0.1 and fires in 0.1 to 0.2.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to && b.time <= duration) Spawn(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    const vec3 g = vec3(0, -9.81f, 0) * gravityModifier;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Comes after the movement above, so a stopped system's living particles still finish.
    if (!playing_) return;
    const float cycle = std::max(duration, 1e-3f);
    const float from = time_;
    float to = time_ + dt;
    if (emissionEnabled) {
        // A frame may cross the cycle's end: duration 5, time 4.9 and dt 0.3 fire the bursts in
        // 4.9 to 5, then when looping those in 0 to 0.2.
        FireBursts(from, std::min(to, cycle));
        if (to >= cycle && looping) FireBursts(0, to - cycle);
        // Carries fractions between frames: rate 10 at dt 0.016 adds 0.16, so the seventh frame
        // reaches 1.12, makes one particle and keeps 0.12. Without looping, only time before the
        // cycle's end counts.
        emitAccumulator_ += emissionRate * (looping ? dt : std::max(0.f, std::min(to, cycle) - from));
        const int n = static_cast<int>(emitAccumulator_);
        if (n > 0) {
            Spawn(n);
            emitAccumulator_ -= static_cast<float>(n);
        }
    }
    if (to >= cycle) {
        if (looping) {
            to = std::fmod(to, cycle);
        } else {
            // Done emitting; it counts as playing until its last particle dies.
            to = cycle;
            if (particles_.empty()) playing_ = false;
        }
    }
    time_ = to;
}

Bounds ParticleSystem::worldBounds() const {
    if (particles_.empty()) return Renderer::worldBounds();
    vec3 lo = particles_[0].position, hi = lo;
    float size = 0;
    for (const auto& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        size = std::max(size, p.size);
    }
    // Half the largest size pads every side: x from 0 to 4 with size 1 gives -0.5 to 4.5.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + vec3(size * 0.5f)};
}

}  // namespace engine
