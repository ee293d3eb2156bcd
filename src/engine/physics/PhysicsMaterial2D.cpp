#include "engine/physics/PhysicsMaterial2D.h"

#include <map>

#include "engine/core/Log.h"

namespace sw {

namespace {
std::map<std::string, PhysicsMaterialRef>& registry() {
    static std::map<std::string, PhysicsMaterialRef> r;
    return r;
}
}  // namespace

PhysicsMaterialRef PhysicsMaterial2D::create(float friction, float bounciness, std::string name) {
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->name = std::move(name);
    m->friction = friction;
    m->bounciness = bounciness;
    return m;
}

PhysicsMaterialRef PhysicsMaterial2D::registerShared(const std::string& path, float friction, float bounciness) {
    PhysicsMaterialRef& slot = registry()[path];
    if (!slot) slot = std::make_shared<PhysicsMaterial2D>();
    slot->name = path;
    slot->friction = friction;
    slot->bounciness = bounciness;
    return slot;
}

PhysicsMaterialRef PhysicsMaterial2D::load(const std::string& path) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        Log::error("physics material \"" + path + "\" is not registered");
        return nullptr;
    }
    return it->second;
}

}  // namespace sw
