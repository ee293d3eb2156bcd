#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/core/PersistentFixture.h"
#include "game/curtains/CurtainBackPartScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/curtains/CurtainFrontPartScript.h"
#include "game/level/CameraPlacement.h"

// A scene with the persistent object, a 1280x720 camera fitted to the level column and a curtain
// controller, as both scenes hold them.
class CurtainFixture : public PersistentFixture {
  protected:
    CameraPlacement* cam = nullptr;
    CurtainControllerScript* ctrl = nullptr;
    PersistentLocalScript* persist = nullptr;

    void SetUp() override {
        PersistentFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        registerGameContent();
        Screen::setSize(1280, 720);
        Random::seed(1234);
        persist = &start();
        GameObject* camObj = scene->createObject("Main Camera");
        camObj->addComponent<Camera>()->orthographicSize = 5.0f;
        cam = camObj->addComponent<CameraPlacement>();
        ctrl = scene->createObject("CurtainController")->addComponent<CurtainControllerScript>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->step();
    }

    std::vector<CurtainBackPartScript*> livePanels() const {
        std::vector<CurtainBackPartScript*> out;
        for (int i = 0; i < CurtainControllerScript::BACK_CURTAIN_MAX_PARTS; ++i)
            if (ctrl->backCurtainLive[static_cast<std::size_t>(i)]) out.push_back(ctrl->backPart(i));
        return out;
    }

    // The world box the panel's sprite covers as drawn now.
    static Bounds drawnBox(const CurtainBackPartScript& p) {
        return p.gameObject().getComponent<SpriteRenderer>()->bounds();
    }

    static float overlap(const Bounds& a, const Bounds& b) {
        const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
        const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
        return w > 0 && h > 0 ? w * h : 0.0f;
    }

    // The boxes lie inside the view, do not overlap and together fill it.
    static void expectTiles(const std::vector<Bounds>& boxes, const Bounds& view) {
        const float eps = 1e-3f;
        float area = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Bounds& b = boxes[i];
            EXPECT_GE(b.min.x, view.min.x - eps);
            EXPECT_LE(b.max.x, view.max.x + eps);
            EXPECT_GE(b.min.y, view.min.y - eps);
            EXPECT_LE(b.max.y, view.max.y + eps);
            area += b.size().x * b.size().y;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_LT(overlap(b, boxes[j]), eps) << i << " and " << j;
        }
        EXPECT_NEAR(area, view.size().x * view.size().y, 1e-2f);
    }

    Bounds viewBox() const {
        const float y = cam->CameraWorldYp_InUnits_Current;
        return {{-cam->ScreenVisibleWidthHalf_InUnits, y - cam->ScreenHeightHalf_InUnits},
                {cam->ScreenVisibleWidthHalf_InUnits, y + cam->ScreenHeightHalf_InUnits}};
    }
};
