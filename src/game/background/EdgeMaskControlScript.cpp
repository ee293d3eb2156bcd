#include "game/background/EdgeMaskControlScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/background/EdgeMaskScript.h"
#include "game/level/CameraPlacement.h"

namespace sw {

EdgeMaskControlScript* EdgeMaskControlScript::Instance = nullptr;

namespace {
EdgeMaskScript* maskOf(GameObject* go) {
    return go ? go->getComponent<EdgeMaskScript>() : nullptr;
}
}  // namespace

EdgeMaskControlScript::~EdgeMaskControlScript() {
    if (Instance == this) Instance = nullptr;
}

void EdgeMaskControlScript::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    Transform* parent = &gameObject().transform();
    leftEdgeMask = Prefabs::instantiate(EDGE_MASK_TEMPLATE, parent);
    rightEdgeMask = Prefabs::instantiate(EDGE_MASK_TEMPLATE, parent);
    if (EdgeMaskScript* m = maskOf(leftEdgeMask)) m->DisableItem();
    if (EdgeMaskScript* m = maskOf(rightEdgeMask)) m->DisableItem();
}

void EdgeMaskControlScript::start() {
    ensureMaskTestDone();
}

void EdgeMaskControlScript::update() {
    ensureMaskTestDone();
}

void EdgeMaskControlScript::ensureMaskTestDone() {
    if (testForMasksDone) return;
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!cam) return;
    testForMasksDone = true;
    const float visible = cam->ScreenVisibleWidthHalf_InUnits;
    const float actual = cam->ScreenActualWidthHalf_InUnits;
    if (visible == actual) return;
    if (EdgeMaskScript* m = maskOf(leftEdgeMask)) m->ActivateItem(-actual, -visible);
    if (EdgeMaskScript* m = maskOf(rightEdgeMask)) m->ActivateItem(visible, actual);
}

}  // namespace sw
