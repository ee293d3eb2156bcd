#pragma once
#include <memory>
#include <string>

namespace sw {

/// Surface properties shared by reference between colliders. The game tells kinds of surface
/// apart by comparing friction and bounciness exactly, so values are stored as given.
/// Changing a shared material reaches every collider using it on the next physics step.
struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.f;

    /// A new material to hand to colliders.
    static std::shared_ptr<PhysicsMaterial2D> create(float friction, float bounciness, std::string name = {});

    /// Process-wide materials by resource path (for example a ground kind): registering a path
    /// again replaces its values in place, so colliders already holding it follow.
    static std::shared_ptr<PhysicsMaterial2D> registerShared(const std::string& path, float friction,
                                                             float bounciness);
    /// The material registered at the path; an unknown path logs an error and returns nullptr.
    static std::shared_ptr<PhysicsMaterial2D> load(const std::string& path);
};

using PhysicsMaterialRef = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace sw
