// The finish flag stands with its foot on the level's top ground line at the level-end x, the
// same x the bike frame stops at, whatever the screen's shape.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/core/PersistentFixture.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelInitializer.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/FinishFlagScript.h"

using namespace sw;

namespace {

class FinishFlagTest : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        registerGameContent();
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        PersistentFixture::TearDown();
    }
    // A level scene's camera on a screen of w x h pixels, and the flag from its template.
    FinishFlagScript& makeFlag(int w, int h) {
        Screen::setSize(w, h);
        start();
        GameObject* cam = scene->createObject("Main Camera");
        cam->addComponent<Camera>()->orthographicSize = 5.0f;
        cam->addComponent<CameraPlacement>();
        GameObject* flag = Prefabs::instantiate(FinishFlagScript::TEMPLATE_PATH);
        EXPECT_NE(flag, nullptr);
        return *flag->getComponent<FinishFlagScript>();
    }
};

TEST_F(FinishFlagTest, StandsAtTheLevelEndOnTheTopLineOnEveryScreen) {
    struct Screen_ {
        int w, h;
    };
    for (const Screen_ s :
         {Screen_{1280, 720}, Screen_{1080, 1920}, Screen_{2400, 1000}, Screen_{800, 600}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        FinishFlagScript& flag = makeFlag(s.w, s.h);
        ASSERT_EQ(CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits, 12.0f) << "a 24-unit-wide view";
        flag.setLevelNumber(1);
        const Vec3 p = flag.gameObject().transform().position();
        EXPECT_FLOAT_EQ(p.x, 5.25f);
        EXPECT_FLOAT_EQ(p.y, 17.0f + 1.5f);
        // The picture measures 3 x 3 units with its foot on the line.
        const Bounds b = flag.gameObject().getComponent<SpriteRenderer>()->bounds();
        EXPECT_NEAR(b.size().x, FinishFlagScript::FLAG_SIZE_IN_GRID_UNITS, 1e-4);
        EXPECT_NEAR(b.size().y, FinishFlagScript::FLAG_SIZE_IN_GRID_UNITS, 1e-4);
        EXPECT_NEAR(b.min.y, 17.0f, 1e-4);
        scene.reset();
    }
}

TEST_F(FinishFlagTest, FollowsTheLevelsTopLineAndClampsTheLevel) {
    FinishFlagScript& flag = makeFlag(1280, 720);
    struct Case {
        int level;
        float top;
    };
    for (const Case c : {Case{0, 12.f}, Case{2, 37.f}, Case{16, 117.f}, Case{40, 117.f}, Case{-3, 12.f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Log::clear();
        flag.setLevelNumber(c.level);
        EXPECT_EQ(flag.levelNumber, c.level);
        EXPECT_FLOAT_EQ(flag.gameObject().transform().position().y, c.top + 1.5f);
        std::ostringstream line;
        line << "Finish Flag Top = " << c.top;
        EXPECT_EQ(Log::count(line.str()), 1);
    }
}

TEST_F(FinishFlagTest, PlacedAgainAtStartToTheSamePlaceKeepingItsDepth) {
    FinishFlagScript& flag = makeFlag(1280, 720);
    Transform& t = flag.gameObject().transform();
    t.setPosition({0.f, 0.f, -2.f});
    EXPECT_EQ(flag.levelNumber, 1) << "level 1 until told otherwise";
    flag.setLevelNumber(2);
    const Vec3 placed = t.position();
    EXPECT_FLOAT_EQ(placed.z, -2.f);
    Log::clear();
    scene->step();  // start
    EXPECT_EQ(Log::count("Finish Flag Top = 37"), 1) << "placed once more when it starts";
    EXPECT_EQ(t.position().x, placed.x);
    EXPECT_EQ(t.position().y, placed.y);
    EXPECT_EQ(t.position().z, -2.f);
}

TEST_F(FinishFlagTest, TheLevelControllerCreatesAndPlacesTheTaggedFlag) {
    Screen::setSize(1280, 720);
    start();
    GameObject* cam = scene->createObject("Main Camera");
    cam->addComponent<Camera>()->orthographicSize = 5.0f;
    cam->addComponent<CameraPlacement>();
    GameControl* gc = scene->createObject("GameControl")->addComponent<GameControl>();
    ASSERT_NE(gc->FinishFlag, nullptr);
    EXPECT_EQ(gc->FinishFlag->tag, "FinishFlagTag");
    EXPECT_EQ(scene->findWithTag("FinishFlagTag"), gc->FinishFlag);
    gc->SetFlagLevelNum(2);
    auto* flag = gc->FinishFlag->getComponent<FinishFlagScript>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->levelNumber, 2);
    EXPECT_FLOAT_EQ(gc->FinishFlag->transform().position().y, 38.5f);
    EXPECT_FLOAT_EQ(gc->FinishFlag->transform().position().x, 5.25f);
}

// In a level scene the flag starts in the same frame as the scene's bootstrap that tells it the
// level: neither placement may use a level other than the selected one.
TEST_F(FinishFlagTest, EveryPlacementInALevelSceneUsesTheSelectedLevel) {
    struct Case {
        int level;
        const char* line;  // the level's top line, from its map table
    };
    for (const Case c : {Case{0, "Finish Flag Top = 12"}, Case{2, "Finish Flag Top = 37"}}) {
        SCOPED_TRACE(c.line);
        Screen::setSize(1280, 720);
        PersistentLocalScript& p = start();
        p.PrepareForNewGame(c.level);
        GameObject* cam = scene->createObject("Main Camera");
        cam->addComponent<Camera>()->orthographicSize = 5.0f;
        cam->addComponent<CameraPlacement>();
        scene->createObject("LevelInitializer")->addComponent<LevelInitializer>();
        scene->createObject("GameControl")->addComponent<GameControl>();
        Log::clear();
        scene->step();
        EXPECT_EQ(Log::count("Finish Flag Top = "), 2) << "placed when told the level and when it starts";
        EXPECT_EQ(Log::count(c.line), 2);
        scene.reset();
    }
}

}  // namespace
