#include "game/background/BackgroundTemplates.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/BackgroundControl.h"
#include "game/background/EdgeMaskControlScript.h"
#include "game/background/EdgeMaskScript.h"
#include "game/background/HighCloudBehaviour.h"
#include "game/background/LowCloudBehaviour.h"
#include "game/background/SkyScaler.h"
#include "game/background/StarBehaviour.h"
#include "game/level/GameControl.h"

namespace sw {

namespace {

constexpr int STAR_PICTURES = 4;
// The masks must hide everything of the level that strays beside the column, the wheels
// included, and still sit under the curtains.
constexpr int EDGE_MASK_ORDER_UNDER_CURTAINS = -1000;

std::vector<const Sprite*> numbered(const char* format, int count) {
    std::vector<const Sprite*> out;
    for (int i = 0; i < count; ++i) {
        char id[48];
        std::snprintf(id, sizeof id, format, i);
        out.push_back(SpriteAtlas::main().sprite(id));
    }
    return out;
}

SpriteRenderer* addRenderer(GameObject& obj, const Sprite* sprite, const char* layer, int order) {
    SpriteRenderer* r = obj.addComponent<SpriteRenderer>(sprite);
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

}  // namespace

void registerBackgroundTemplates() {
    Prefabs::registerTemplate(GameControl::BACKGROUND_CONTROLLER_TEMPLATE,
                              [](GameObject& obj) { obj.addComponent<BackgroundControl>(); });

    Prefabs::registerTemplate(BackgroundControl::SKY_TEMPLATE, [](GameObject& obj) {
        std::vector<const Sprite*> frames =
            numbered("sky/strip_%02d",
                     SkyScaler::TOTAL_SKY_VARIANTS_FOR_INGAME + SkyScaler::TOTAL_SKY_VARIANTS_FOR_INTRO);
        addRenderer(obj, frames.front(), "Sky", 0);
        obj.addComponent<SkyScaler>()->SkyAvailableFrames = std::move(frames);
    });

    Prefabs::registerTemplate(BackgroundControl::STAR_TEMPLATE, [](GameObject& obj) {
        std::vector<const Sprite*> frames = numbered("sky/star_%d", STAR_PICTURES);
        addRenderer(obj, frames.front(), "Sky", 1);
        obj.addComponent<StarBehaviour>()->StarAvailableFrames = std::move(frames);
    });

    // The far layer behind the near one.
    Prefabs::registerTemplate(BackgroundControl::LOW_CLOUD_TEMPLATE, [](GameObject& obj) {
        std::vector<const Sprite*> frames = numbered("clouds/low_%d", BackgroundControl::TOTAL_LOW_CLOUDS);
        addRenderer(obj, frames.front(), "Background", 0);
        obj.addComponent<LowCloudBehaviour>()->LowCloudAvailableFrames = std::move(frames);
    });

    Prefabs::registerTemplate(BackgroundControl::HIGH_CLOUD_TEMPLATE, [](GameObject& obj) {
        std::vector<const Sprite*> frames = numbered("clouds/high_%d", BackgroundControl::TOTAL_HIGH_CLOUDS);
        addRenderer(obj, frames.front(), "Background", 1);
        obj.addComponent<HighCloudBehaviour>()->HighCloudAvailableFrames = std::move(frames);
    });

    Prefabs::registerTemplate(GameControl::EDGE_MASK_TEMPLATE,
                              [](GameObject& obj) { obj.addComponent<EdgeMaskControlScript>(); });

    Prefabs::registerTemplate(EdgeMaskControlScript::EDGE_MASK_TEMPLATE, [](GameObject& obj) {
        addRenderer(obj, SpriteAtlas::main().sprite("sky/edge_mask"), "Curtains",
                    EDGE_MASK_ORDER_UNDER_CURTAINS);
        obj.addComponent<EdgeMaskScript>();
    });
}

}  // namespace sw
