#include "game/overlays/TouchControlTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/overlays/UIMotionAxis.h"
#include "game/overlays/UITouchJumpButton.h"
#include "game/overlays/UITrackSpot.h"

namespace sw {

namespace {
constexpr const char* kPad = "Prefabs/Overlay/UIMotionAxis";
constexpr const char* kSpot = "Prefabs/Overlay/UITrackSpot";
constexpr const char* kJump = "Prefabs/Overlay/UITouchJumpButton";

void addOverlaySprite(GameObject& go, const char* id, int order) {
    auto* r = go.addComponent<SpriteRenderer>(SpriteAtlas::main().sprite(id));
    r->setSortingLayerName("UI InGame");
    r->setSortingOrder(order);
    // The controls sit over the ride; a little see-through keeps the track readable.
    r->color = Color{1.f, 1.f, 1.f, 0.8f};
}
}  // namespace

void registerTouchControlTemplates() {
    Prefabs::registerTemplate(kPad, [](GameObject& go) {
        addOverlaySprite(go, "bikecontrols/pad", 0);
        go.addComponent<UIMotionAxis>();
    });
    Prefabs::registerTemplate(kSpot, [](GameObject& go) {
        addOverlaySprite(go, "bikecontrols/spot", 1);
        go.addComponent<UITrackSpot>();
    });
    Prefabs::registerTemplate(kJump, [](GameObject& go) {
        addOverlaySprite(go, "bikecontrols/jump", 0);
        go.addComponent<UITouchJumpButton>();
    });
}

void placeTouchControls() {
    Prefabs::instantiate(kPad);
    Prefabs::instantiate(kSpot);
    Prefabs::instantiate(kJump);
}

}  // namespace sw
