#include <set>

#include "game/background/BackgroundFixture.h"
#include "game/background/StarBehaviour.h"

namespace {

class StarTest : public BackgroundFixture {
  protected:
    std::vector<StarBehaviour*> makeStars(int level, bool live, int count = 40) {
        std::vector<StarBehaviour*> out;
        for (int i = 0; i < count; ++i) {
            StarBehaviour* s =
                Prefabs::instantiate("Prefabs/Background/SingleStar")->getComponent<StarBehaviour>();
            s->setLevelNumber(level, live);
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(StarTest, RiseBetweenTheFadePoints) {
    struct Case {
        float p, raise;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.3f, 1.0f}, Case{0.4f, 0.75f}, Case{0.5f, 0.5f},
                         Case{0.7f, 0.0f}, Case{0.9f, 0.0f}}) {
        SCOPED_TRACE(c.p);
        EXPECT_NEAR(StarBehaviour::raiseForProportion(c.p, 0.3f, 0.7f), c.raise, 1e-5);
    }
    EXPECT_FLOAT_EQ(StarBehaviour::raiseForProportion(0.5f, 0.5f, 0.5f), 1.0f)
        << "equal points divide by nothing";
}

// Level 2 fades between 0.6 and 0.75 of its height: its stars wait a screen up, then slide in.
TEST_F(StarTest, WaitAboveTheViewUntilTheCameraClimbsIntoTheNight) {
    CameraPlacement& cam = makeCamera(1280, 720, 2);
    const std::vector<StarBehaviour*> stars = makeStars(2, true);
    parkCamera(cam, 0.0f);
    for (StarBehaviour* s : stars) {
        const Bounds b = boundsOf(s->gameObject());
        EXPECT_GT(b.min.y, cam.getCameraYPos() + cam.ScreenHeightHalf_InUnits)
            << "out of sight above the view";
        EXPECT_NEAR(b.center().y - cam.getCameraYPos(), s->unshiftedYP + s->ScreenHeight, 1e-3);
    }
    parkCamera(cam, 0.675f);
    for (StarBehaviour* s : stars)
        EXPECT_NEAR(s->gameObject().transform().position().y - cam.getCameraYPos(),
                    s->unshiftedYP + s->ScreenHeight * 0.5f, 1e-3);
    parkCamera(cam, 0.8f);
    const float halfW = 12.0f, halfH = cam.ScreenHeightHalf_InUnits;
    for (StarBehaviour* s : stars) {
        const Bounds b = boundsOf(s->gameObject());
        EXPECT_GE(b.min.x, -halfW);
        EXPECT_LE(b.max.x, halfW);
        EXPECT_GE(b.min.y, cam.getCameraYPos() - halfH) << "in view at the top of the level";
        EXPECT_LE(b.max.y, cam.getCameraYPos() + halfH);
    }
}

TEST_F(StarTest, TakeARandomPictureAndSizeEach) {
    makeCamera(1280, 720, 2);
    const std::vector<StarBehaviour*> stars = makeStars(2, true);
    scene->step();
    std::set<std::string> pictures;
    float smallest = 1e9f, largest = 0;
    for (StarBehaviour* s : stars) {
        pictures.insert(spriteId(s->gameObject()));
        const float sc = s->gameObject().transform().localScale().x;
        EXPECT_FLOAT_EQ(s->gameObject().transform().localScale().y, sc) << "uniform";
        smallest = std::min(smallest, sc);
        largest = std::max(largest, sc);
        EXPECT_GE(s->unshiftedYP, s->ScreenEdgeB + s->StarHeight);
        EXPECT_LE(s->unshiftedYP, s->ScreenEdgeT - s->StarHeight);
    }
    EXPECT_EQ(pictures.size(), stars.front()->StarAvailableFrames.size())
        << "forty draws reach every picture";
    EXPECT_GE(smallest, 0.35f);
    EXPECT_LE(largest, 0.85f);
    EXPECT_LT(smallest, 0.5f);
    EXPECT_GT(largest, 0.7f);
}

TEST_F(StarTest, InTheIntroTheyAreAlwaysInView) {
    CameraPlacement& cam = makeCamera(1280, 720, 1);
    const std::vector<StarBehaviour*> stars = makeStars(18, false);
    parkCamera(cam, 0.0f);
    for (StarBehaviour* s : stars)
        EXPECT_NEAR(s->gameObject().transform().position().y - cam.getCameraYPos(), s->unshiftedYP, 1e-4);
}

}  // namespace
