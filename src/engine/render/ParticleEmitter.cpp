#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace sw {

void ParticleEmitter::setSeed(std::uint64_t seed) {
    m_state = seed ^ 0x9E3779B97F4A7C15ull;
    m_seeded = true;
}

void ParticleEmitter::awake() {
    if (!m_seeded) setSeed((static_cast<std::uint64_t>(Random::next()) << 32) | Random::next());
}

float ParticleEmitter::nextUnit() {
    // splitmix64: tiny, fast and good enough for smoke.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::spawnOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    const Transform& t = transform();
    // The object's +x axis in the world, so a mirrored or turned parent aims the smoke too.
    const Vec2 origin = t.position().xy();
    Vec2 axis = t.transformPoint(Vec3(1.f, 0.f, 0.f)).xy() - origin;
    const float len = axis.length();
    axis = len > 0.f ? axis * (1.f / len) : Vec2{1.f, 0.f};
    const Vec2 dir = rotateDeg(axis, (nextUnit() * 2.f - 1.f) * spreadDegrees);
    Particle p;
    p.position = origin;
    p.velocity = dir * (speed * (0.75f + 0.5f * nextUnit()));
    p.life = lifetime * (0.8f + 0.4f * nextUnit());
    p.spin = (nextUnit() * 2.f - 1.f) * 90.f;
    p.angle = nextUnit() * 360.f;
    m_particles.push_back(p);
}

void ParticleEmitter::emit(int n) {
    for (int i = 0; i < n; ++i) spawnOne();
}

void ParticleEmitter::update() {
    simulate(Time::deltaTime());
}

void ParticleEmitter::simulate(float dt) {
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y += rise * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      m_particles.end());
    if (!emitting) {
        m_carry = 0.f;
        return;
    }
    m_carry += std::max(0.f, rate * rateMultiplier) * dt;
    while (m_carry >= 1.f) {
        m_carry -= 1.f;
        spawnOne();
    }
}

void ParticleEmitter::draw(DrawContext& ctx) {
    SDL_Texture* tex = nullptr;
    float uv[4];
    if (!ctx.spriteTexture(*sprite, tex, uv)) return;
    const float aspect = sprite->size.y / sprite->size.x;
    const Affine2& toScreen = ctx.worldToScreen();
    // Between two steps a particle is drawn back along its path by the part of the step not yet
    // shown, as every transform is.
    const float behind = (1.f - std::clamp(ctx.blend(), 0.f, 1.f)) * Time::deltaTime();
    for (const Particle& p : m_particles) {
        const float k = std::clamp(p.age / p.life, 0.f, 1.f);
        const float half = 0.5f * (startSize + (endSize - startSize) * k);
        const Vec2 at = behind > 0.f ? p.position - p.velocity * behind : p.position;
        const Vec2 centre = toScreen.apply(at);
        const float reach = half * std::max(1.f, aspect) * 1.5f * toScreen.a;  // past any corner, turned
        if (!ctx.onScreen(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach)) {
            ctx.countCulled();
            continue;
        }
        const SDL_Color col = lerp(startColor, endColor, k).toSdl();
        const Vec2 local[4] = {
            {-half, -half * aspect}, {half, -half * aspect}, {half, half * aspect}, {-half, half * aspect}};
        const float tu[4] = {uv[0], uv[2], uv[2], uv[0]};
        const float tv[4] = {uv[3], uv[3], uv[1], uv[1]};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 s = toScreen.apply(at + rotateDeg(local[i], p.angle));
            v[i].position = {s.x, s.y};
            v[i].color = col;
            v[i].tex_coord = {tu[i], tv[i]};
        }
        ctx.addQuad(tex, v);
    }
}

}  // namespace sw
