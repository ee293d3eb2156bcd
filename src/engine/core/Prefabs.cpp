#include "engine/core/Prefabs.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace sw {

namespace {
std::map<std::string, Prefabs::Builder>& registry() {
    static std::map<std::string, Prefabs::Builder> r;
    return r;
}

std::string lastSegment(const std::string& path) {
    const auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}
}  // namespace

void Prefabs::registerTemplate(const std::string& path, Builder builder) { registry()[path] = std::move(builder); }

bool Prefabs::exists(const std::string& path) { return registry().count(path) != 0; }

std::vector<std::string> Prefabs::paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}

GameObject* Prefabs::build(const std::string& path, Transform* parent, const Vec3* position) {
    SceneManager* scene = SceneManager::current();
    auto it = registry().find(path);
    if (!scene || it == registry().end()) {
        Log::error("no object template \"" + path + "\"");
        return nullptr;
    }
    scene->beginBuild();
    GameObject* obj = scene->createObject(lastSegment(path), parent);
    it->second(*obj);
    if (position) obj->transform().setPosition(*position);
    scene->endBuild();
    return obj;
}

GameObject* Prefabs::instantiate(const std::string& path, Transform* parent) { return build(path, parent, nullptr); }

GameObject* Prefabs::instantiate(const std::string& path, Vec3 position, Transform* parent) {
    return build(path, parent, &position);
}

}  // namespace sw
