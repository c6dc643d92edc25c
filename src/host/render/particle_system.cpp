/*
 * Emits particles into a cone and ages, moves and removes them in one vector. Each frame Update
 * hands the frame time to Simulate, which turns the emission rate into a whole count for Emit and
 * then advances the particles, new ones included. Play and Stop switch only the timed emission, so
 * live particles keep moving after a Stop.
 */
#include "host/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "host/core/transform.h"

namespace host {

void ParticleSystem::Describe(ComponentFields<ParticleSystem>& f) {
    f.Field("startColor", &ParticleSystem::startColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().Position();
    const Quat rotation = transform().Rotation();
    // Measured from the axis to the cone's edge: 0 sends everything along +z, 180 covers the whole
    // sphere.
    const float maxAngle = glm::radians(glm::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap of the cone.
        const float cosTheta = 1.0f - random_.Value() * (1.0f - std::cos(maxAngle));
        // Rounding can push the difference just below zero, which would make the root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    if (playing_) {
        playTime_ += seconds;
        emitCarry_ += rateOverTime * seconds;
        // The fraction carries over: at 10 per second and steps of 0.25 s, 2.5 emits 2 and keeps
        // 0.5, then 3.0 emits 3.
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
        if (!looping && playTime_ >= duration)
            playing_ = false;
    }
    // Survivors are packed to the front in order; kept never passes the entry being read, so no
    // unread particle is overwritten.
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        if (p.age >= p.lifetime)
            continue;
        // Velocity changes before position, so with gravity 10 and a 0.1 s step a resting particle
        // already drops 0.1 units.
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(time().deltaTime));
}

}  // namespace host
