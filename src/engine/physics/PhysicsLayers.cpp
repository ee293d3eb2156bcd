#include "engine/physics/PhysicsLayers.h"

namespace sw {

namespace {

constexpr std::array<std::string_view, 6> kNames{"Default",     "platforms",    "bike bodies",
                                                   "bike wheels", "collectables", "hazards"};

struct Matrix {
    std::array<std::uint32_t, PhysicsLayers::kMaxLayers> rows{};
    std::uint32_t revision = 0;
    Matrix() { reset(); }
    void set(int a, int b, bool on) {
        const std::uint32_t ba = 1u << a, bb = 1u << b;
        if (on) {
            rows[a] |= bb;
            rows[b] |= ba;
        } else {
            rows[a] &= ~bb;
            rows[b] &= ~ba;
        }
        ++revision;
    }
    void reset() {
        rows.fill(0xFFFFFFFFu);
        using L = PhysicsLayers;
        for (int l = 0; l < L::kMaxLayers; ++l) {
            if (l != L::BikeBodies) {
                set(l, L::Collectables, false);
                set(l, L::Hazards, false);
            }
        }
        set(L::BikeBodies, L::BikeWheels, false);
        ++revision;
    }
};

Matrix& matrix() {
    static Matrix m;
    return m;
}

}  // namespace

int PhysicsLayers::clampLayer(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : Default; }

int PhysicsLayers::nameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view PhysicsLayers::layerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(layer)]
                                                                  : std::string_view{};
}

std::uint32_t PhysicsLayers::getMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (int l = nameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool PhysicsLayers::collides(int a, int b) {
    return (matrix().rows[clampLayer(a)] >> clampLayer(b)) & 1u;
}

void PhysicsLayers::setCollision(int a, int b, bool collide) { matrix().set(clampLayer(a), clampLayer(b), collide); }

void PhysicsLayers::resetToDefaults() { matrix().reset(); }

std::uint32_t PhysicsLayers::revision() { return matrix().revision; }

}  // namespace sw
