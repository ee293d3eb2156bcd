#include "game/rider/RiderTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rider/BurningFuse.h"
#include "game/rider/DustController.h"
#include "game/rider/DustElementScript.h"
#include "game/rider/Dynamite.h"
#include "game/rider/Explode.h"
#include "game/rider/ExplodeArray.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/rider/SparksOnFuse.h"

namespace sw {

namespace {

std::vector<const Sprite*> sprites(const std::vector<std::string>& ids) {
    std::vector<const Sprite*> out;
    out.reserve(ids.size());
    for (const std::string& id : ids) out.push_back(SpriteAtlas::main().sprite(id));
    return out;
}

std::vector<std::string> numbered(const std::string& prefix, int count, int width = 1) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width) n = "0" + n;
        out.push_back(prefix + n);
    }
    return out;
}

// On the bike's layer: the fuse behind the stick so it comes out of the stick's top, the stick
// behind the rider's back, then the body, the head and the spark on top.
constexpr int ORDER_FUSE = 19, ORDER_DYNAMITE = 20, ORDER_RIDER = 30, ORDER_HEAD = 31, ORDER_SPARKS = 32;
// On the effects layer the dust stays under the smoke.
constexpr int ORDER_DUST = 0, ORDER_SMOKE = 10;

SpriteRenderer* addRenderer(GameObject& obj, const std::vector<const Sprite*>& frames, const char* layer,
                            int order) {
    auto* r = obj.addComponent<SpriteRenderer>(frames.empty() ? nullptr : frames.front());
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

const char* const POSES[4] = {"normal", "accel", "jumping", "overfront"};
const char* const FACES[8] = {"stationary_1", "stationary_2", "moving",      "blink_1",
                              "blink_2",      "shocked",      "accelerated", "level_done"};
// In the order of the dust types' base images: grass 0, soil 8, sand 16, brick 24, stone 32,
// ice 40, snow 48.
const char* const DUST_STRIP[7] = {"grass", "soil", "sand", "brick", "stone", "ice", "snow"};

}  // namespace

void buildRiderObject(GameObject& obj) {
    std::vector<std::string> ids;
    for (const char* who : {"male", "female"})
        for (const char* pose : POSES) ids.push_back(std::string("rider/") + who + "_" + pose);
    const auto frames = sprites(ids);
    addRenderer(obj, frames, "Bike", ORDER_RIDER);
    obj.addComponent<Rider>()->RiderFrames = frames;
}

void buildHeadObject(GameObject& obj) {
    std::vector<std::string> ids;
    for (const char* who : {"male", "female"})
        for (const char* face : FACES) ids.push_back(std::string("rider/head_") + who + "_" + face);
    const auto frames = sprites(ids);
    addRenderer(obj, frames, "Bike", ORDER_HEAD);
    obj.addComponent<Head>()->HeadAnimFrames = frames;
}

void buildDynamiteObject(GameObject& obj) {
    const auto frames = sprites(numbered("dynamite/stick_", 8));
    addRenderer(obj, frames, "Bike", ORDER_DYNAMITE);
    obj.addComponent<Dynamite>()->DynamiteAnimFrames = frames;
}

void buildBurningFuseObject(GameObject& obj) {
    const auto frames = sprites(numbered("dynamite/fuse_", 24, 2));
    addRenderer(obj, frames, "Bike", ORDER_FUSE);
    obj.addComponent<BurningFuse>()->FuseAnimFrames = frames;
}

void buildSparksOnFuseObject(GameObject& obj) {
    const auto frames = sprites(numbered("dynamite/spark_", 4));
    addRenderer(obj, frames, "Bike", ORDER_SPARKS);
    obj.addComponent<SparksOnFuse>()->SparksAnimFrames = frames;
}

void buildExplodeArrayObject(GameObject& obj) {
    obj.addComponent<ExplodeArray>();
}

void buildDustControllerObject(GameObject& obj) {
    obj.addComponent<DustController>();
}

void registerRiderTemplates() {
    Prefabs::registerTemplate(ExplodeArray::PUFF_TEMPLATE, [](GameObject& obj) {
        const auto frames = sprites(numbered("explosion/puff_", 6));
        addRenderer(obj, frames, "Effects", ORDER_SMOKE);
        obj.addComponent<Explode>()->explodeFrames = frames;
    });
    Prefabs::registerTemplate(DustController::ELEMENT_TEMPLATE, [](GameObject& obj) {
        std::vector<std::string> ids;
        for (const char* ground : DUST_STRIP)
            for (const std::string& id : numbered(std::string("dust/") + ground + "_", 8)) ids.push_back(id);
        const auto frames = sprites(ids);
        addRenderer(obj, frames, "Effects", ORDER_DUST);
        obj.addComponent<DustElementScript>()->availableFrames = frames;
    });
}

}  // namespace sw
