#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sw {

/// Named physics layers and which pairs of them collide. A collider is on the layer of its
/// object (GameObject::layer). The table is process-wide, like the object layers it names; set
/// it up before building scenes: contacts that already exist are re-filtered on the next step.
class PhysicsLayers final {
public:
    static constexpr int kMaxLayers = 32;

    static constexpr int Default = 0;
    static constexpr int Platforms = 1;    ///< level ground: "platforms"
    static constexpr int BikeBodies = 2;   ///< frame, rider and head: "bike bodies"
    static constexpr int BikeWheels = 3;   ///< "bike wheels"
    static constexpr int Collectables = 4; ///< "collectables"
    static constexpr int Hazards = 5;      ///< arcs, creatures: "hazards"

    /// The layer's index, or -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed or out-of-range index.
    static std::string_view layerToName(int layer);
    /// A bit mask of the named layers (unknown names add nothing).
    static std::uint32_t getMask(std::initializer_list<std::string_view> names);

    /// Whether colliders on the two layers touch. Out-of-range layers count as Default.
    static bool collides(int a, int b);
    /// Sets the pair both ways round.
    static void setCollision(int a, int b, bool collide);
    /// Only the bike's bodies reach collectables and hazards; the wheels and bodies of one bike
    /// never meet; everything else collides.
    static void resetToDefaults();
    /// Bumped on every change, so the physics world knows to re-filter.
    static std::uint32_t revision();

private:
    static int clampLayer(int layer);
};

}  // namespace sw
