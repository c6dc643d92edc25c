#pragma once

#include <span>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/core/random.h"
#include "host/core/registry.h"

namespace host {

// Small coloured particles thrown from the object into a cone around its +z
// axis. Once emitted they live in world space: moving the emitter does not
// drag them along. They draw as camera-facing squares on the object's layer.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Color color{};
        float size = 0.1f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize = 0.1f;
    float startSpeed = 2.0f;
    float startLifetime = 1.0f;
    float gravity = 0.0f;       // world units per second², downward
    float coneAngle = 25.0f;    // degrees from +z
    float rateOverTime = 0.0f;  // particles per second while playing
    float duration = 1.0f;      // seconds of emission per Play
    bool looping = false;
    bool playOnAwake = false;
    int maxParticles = 500;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Throws `count` particles at once, from where the object is now.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    void SetStartColor(Color color) { startColor = color; }

    std::span<const Particle> Particles() const { return particles_; }
    // Moves every particle by `seconds` and retires the old ones; Update calls it with the frame time.
    void Simulate(float seconds);

    static void Describe(ComponentFields<ParticleSystem>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace host
