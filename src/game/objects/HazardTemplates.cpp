#include "game/objects/HazardTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameControl.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/ElectricArcScript.h"
#include "game/objects/MovingObjectArrayScript.h"
#include "game/objects/MovingObjectScript.h"

namespace sw {

namespace {

// One entry per image id, in the image enumeration's order. Without baked art (the logic tests)
// the entries stay empty but the arrays keep their length, so every image number stays valid.
std::vector<const Sprite*> sprites(const std::string& family, const std::vector<std::string>& names) {
    const SpriteAtlas& atlas = SpriteAtlas::main();
    std::vector<const Sprite*> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.push_back(atlas.loaded() ? atlas.sprite(family + "/" + n) : nullptr);
    return out;
}

void addHazardBody(GameObject& go, CapsuleDirection2D direction) {
    go.layer = PhysicsLayers::Hazards;
    auto* r = go.addComponent<SpriteRenderer>();
    r->setSortingLayerName("Objects");
    auto* capsule = go.addComponent<CapsuleCollider2D>(Vec2{0.34f, 0.32f}, direction);
    capsule->setTrigger(true);
}

}  // namespace

void registerHazardTemplates() {
    Prefabs::registerTemplate(GameControl::ARC_CONTROLLER_TEMPLATE,
                              [](GameObject& go) { go.addComponent<ElectricArcController>(); });
    Prefabs::registerTemplate(ElectricArcController::ELEMENT_TEMPLATE, [](GameObject& go) {
        addHazardBody(go, CapsuleDirection2D::Vertical);
        go.addComponent<ElectricArcScript>()->availableFrames =
            sprites("arcs", {"top_green", "top_orange", "top_red", "top_red_on", "arc_on_1", "arc_on_2",
                             "arc_on_3", "arc_on_4", "btm_green", "btm_orange", "btm_red", "btm_red_on"});
    });
    Prefabs::registerTemplate(GameControl::CREATURE_CONTROLLER_TEMPLATE,
                              [](GameObject& go) { go.addComponent<MovingObjectArrayScript>(); });
    Prefabs::registerTemplate(MovingObjectArrayScript::CREATURE_TEMPLATE, [](GameObject& go) {
        addHazardBody(go, CapsuleDirection2D::Horizontal);
        auto* c = go.addComponent<MovingObjectScript>();
        c->SpiderLine_Frames = sprites("creatures", {"spider_line"});
        c->SpiderBody_Frames =
            sprites("creatures", {"spider_up_ctr", "spider_up_lft", "spider_up_rgt", "spider_down_ctr",
                                  "spider_down_lft", "spider_down_rgt"});
        c->Caterpillar_Frames =
            sprites("creatures", {"caterpillar_rt_flat", "caterpillar_rt_mid", "caterpillar_rt_up",
                                  "caterpillar_lf_flat", "caterpillar_lf_mid", "caterpillar_lf_up"});
        c->Bird_Frames = sprites("creatures", {"bird_1", "bird_2", "bird_3", "bird_4", "bird_5", "bird_6"});
        // The penguin slides in its two full poses; the in-between slots show the nearer one.
        c->Penguin_Frames =
            sprites("creatures", {"penguin_left_full", "penguin_left_full", "penguin_left_full",
                                  "penguin_right_full", "penguin_right_full", "penguin_right_full"});
        c->Unknown_Frames = sprites("creatures", {"unknown"});
    });
}

}  // namespace sw
