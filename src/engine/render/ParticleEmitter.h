#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace sw {

/// A small particle emitter (the exhaust smoke). It emits from its object's world position along
/// the object's local +x axis turned by its rotation, so placing and rotating the emitter object
/// (its local offset and rotation under the bike frame) aims the smoke. Particles live in world
/// space once emitted. It draws its own random numbers from a generator seeded from sw::Random at
/// creation (or from setSeed), so a seeded run repeats puff for puff.
class ParticleEmitter final : public Behaviour, public Drawable {
  public:
    const Sprite* sprite = nullptr;
    /// Particles per second at a rate multiplier of 1.
    float rate = 20.f;
    float rateMultiplier = 1.f;
    /// Emission on or off; live particles play out either way.
    bool emitting = true;
    float lifetime = 0.8f;
    float speed = 1.5f;
    /// Half the cone of directions, degrees either side of the emitter's axis.
    float spreadDegrees = 15.f;
    float startSize = 0.25f, endSize = 0.6f;  // world units
    Color startColor{1.f, 1.f, 1.f, 0.8f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    /// Upward drift added to every particle's velocity, world units per second squared.
    float rise = 0.5f;
    int maxParticles = 200;

    struct Particle {
        Vec2 position, velocity;
        float age = 0.f, life = 1.f, spin = 0.f, angle = 0.f;
    };

    void setSeed(std::uint64_t seed);
    /// Emits n particles at once (outside the rate), up to maxParticles.
    void emit(int n);
    void clear() { m_particles.clear(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    void awake() override;
    void update() override;
    /// Advances by dt seconds: ages and moves particles, then emits what the rate asks for.
    void simulate(float dt);

    bool drawEnabled() const override { return sprite != nullptr && !m_particles.empty(); }
    void draw(DrawContext& ctx) override;

  private:
    float nextUnit();  // [0, 1)
    void spawnOne();

    std::vector<Particle> m_particles;
    float m_carry = 0.f;  // fractional particles owed by the rate
    std::uint64_t m_state = 0x9E3779B97F4A7C15ull;
    bool m_seeded = false;
};

}  // namespace sw
