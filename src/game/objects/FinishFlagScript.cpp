#include "game/objects/FinishFlagScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/bike/BikeMaster.h"

namespace sw {

void FinishFlagScript::start() {
    recalcPositions();
}

void FinishFlagScript::setLevelNumber(std::int32_t pLevel) {
    levelNumber = pLevel;
    recalcPositions();
}

void FinishFlagScript::recalcPositions() {
    const float g = LevelSpecifics::getMapTopGroundLine(levelNumber);
    Log::info("Finish Flag Top = " + Log::number(g));

    Transform& t = gameObject().transform();
    if (const SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>(); r && r->sprite) {
        const Vec2 size = r->sprite->size;
        if (size.x > 0.f && size.y > 0.f)
            t.setLocalScale({FLAG_SIZE_IN_GRID_UNITS / size.x, FLAG_SIZE_IN_GRID_UNITS / size.y, 1.f});
    }
    // Without a camera the view is the 24-unit column the whole game is laid out on.
    const float halfWidth = CameraPlacement::Instance
                                ? CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits
                                : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH) * 0.5f;
    const Vec3 p = t.position();
    t.setPosition({halfWidth * 0.5f - BikeMaster::BIKE_MASTER_SCALE, g + FLAG_SIZE_IN_GRID_UNITS * 0.5f, p.z});
}

void FinishFlagScript::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH, [](GameObject& obj) {
        obj.tag = TAG;
        SpriteAtlas& atlas = SpriteAtlas::main();
        auto* r = obj.addComponent<SpriteRenderer>(atlas.loaded() ? atlas.sprite(SPRITE_ID) : nullptr);
        r->setSortingLayerName("Objects");
        obj.addComponent<FinishFlagScript>();
    });
}

}  // namespace sw
