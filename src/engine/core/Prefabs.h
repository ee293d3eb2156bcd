#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace sw {

/// Object templates by resource path ("Prefabs/SoundEffects/Click_SoundFXObj"). A template is
/// code that fills in a fresh object: components, children, sprites, colliders.
class Prefabs final {
public:
    using Builder = std::function<void(GameObject&)>;

    static void registerTemplate(const std::string& path, Builder builder);
    static bool exists(const std::string& path);
    static std::vector<std::string> paths();

    /// Builds the template into the current scene (or under parent) and runs awake() on every new
    /// behaviour once the whole object exists. An unknown path logs an error and returns null.
    static GameObject* instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* instantiate(const std::string& path, Vec3 position, Transform* parent = nullptr);

private:
    static GameObject* build(const std::string& path, Transform* parent, const Vec3* position);
};

}  // namespace sw
