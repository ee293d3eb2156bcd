#include <algorithm>
#include <cmath>
#include <set>

#include "game/rider/RiderFixture.h"

namespace {

class DynamiteAndFuse : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        persistent(false);
        dynamite = build("Dynamite", buildDynamiteObject)->getComponent<Dynamite>();
        fuse = build("Fuse", buildBurningFuseObject)->getComponent<BurningFuse>();
        sparks = build("Sparks", buildSparksOnFuseObject)->getComponent<SparksOnFuse>();
        scene->step();
    }
    static void expectAt(const Transform& t, Vec2 local, Vec2 world, float tol = 1e-4f) {
        const Vec3 w = t.transformPoint({local.x, local.y, 0.f});
        EXPECT_NEAR(w.x, world.x, tol) << "local (" << local.x << ", " << local.y << ")";
        EXPECT_NEAR(w.y, world.y, tol) << "local (" << local.x << ", " << local.y << ")";
    }
    Dynamite* dynamite = nullptr;
    BurningFuse* fuse = nullptr;
    SparksOnFuse* sparks = nullptr;
};

struct Ends {
    const char* what;
    Vec2 top, bottom;
};
const Ends ENDS[] = {
    {"upright", {0.f, 1.f}, {0.f, -0.359375f}},    {"leaning forward", {1.f, 1.f}, {0.2f, -0.1f}},
    {"leaning back", {-1.f, 0.5f}, {0.3f, -0.4f}}, {"lying flat", {2.f, 0.f}, {0.f, 0.f}},
    {"upside down", {0.f, -1.f}, {0.1f, 0.5f}},
};

// Whatever the direction, the stick's drawn ends land on the two points the bike gives.
TEST_F(DynamiteAndFuse, StickIsStretchedBetweenItsTwoPoints) {
    const float half = (Dynamite::topAnchorOnDynamite.y - Dynamite::btmAnchorOnDynamite.y) * 0.5f;
    for (const Ends& e : ENDS) {
        SCOPED_TRACE(e.what);
        dynamite->setPosition(e.top.x, e.top.y, e.bottom.x, e.bottom.y);
        const Transform& t = dynamite->transform();
        expectAt(t, {0.f, half}, e.top);
        expectAt(t, {0.f, -half}, e.bottom);
        EXPECT_NEAR(t.localScale().x, (e.top - e.bottom).length() / (2.f * half), 1e-5);
        EXPECT_FLOAT_EQ(t.localScale().x, t.localScale().y);
    }
    dynamite->setPosition(0.f, 1.f, 0.f, -0.359375f);
    EXPECT_NEAR(dynamite->transform().rotation(), 0.f, 1e-4);
    EXPECT_NEAR(dynamite->transform().localScale().x, 1.f, 1e-6);
}

TEST_F(DynamiteAndFuse, CoincidingEndsShrinkTheStickToNothing) {
    dynamite->setPosition(1.f, 1.f, 1.f, 1.f);
    const Transform& t = dynamite->transform();
    EXPECT_EQ(t.localScale().x, 0.f);
    EXPECT_FALSE(std::isnan(t.rotation()));
    EXPECT_FLOAT_EQ(t.position().x, 1.f);
}

TEST_F(DynamiteAndFuse, RiderAnchorsByPoseWithThePoseClamped) {
    struct Case {
        int pose, table;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{-1, 0}, Case{9, 3}}) {
        SCOPED_TRACE("pose " + std::to_string(c.pose));
        const auto i = static_cast<std::size_t>(c.table);
        EXPECT_FLOAT_EQ(dynamite->getRiderAnchorTopXP(c.pose), Dynamite::topAnchorOnRider[i].x);
        EXPECT_FLOAT_EQ(dynamite->getRiderAnchorTopYP(c.pose), Dynamite::topAnchorOnRider[i].y);
        EXPECT_FLOAT_EQ(dynamite->getRiderAnchorBtmXP(c.pose), Dynamite::btmAnchorOnRider[i].x);
        EXPECT_FLOAT_EQ(dynamite->getRiderAnchorBtmYP(c.pose), Dynamite::btmAnchorOnRider[i].y);
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorTopXP(c.pose), fuse->topAnchorOnRider[i].x);
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorBtmYP(c.pose), fuse->btmAnchorOnRider[i].y);
    }
    EXPECT_FLOAT_EQ(Dynamite::topAnchorOnRider[2].y, 0.8203125f);
    EXPECT_FLOAT_EQ(Dynamite::btmAnchorOnRider[1].x, -0.546875f);
}

// The fuse takes up the stick's line where the stick ends and runs on by the same length.
TEST_F(DynamiteAndFuse, FuseAnchorsContinueTheStickBeyondItsTop) {
    struct Case {
        Vec2 btm, top;
    };
    const Case want[4] = {
        {{-0.359375f, 0.421875f}, {-0.09375f, 0.9765625f}},
        {{-0.171875f, 0.4375f}, {0.203125f, 0.9296875f}},
        {{-0.3125f, 0.65625f}, {-0.0546875f, 1.21875f}},
        {{-0.109375f, 0.6953125f}, {0.34375f, 1.1328125f}},
    };
    for (int pose = 0; pose < 4; ++pose) {
        SCOPED_TRACE("pose " + std::to_string(pose));
        const Case& c = want[pose];
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorBtmXP(pose), c.btm.x);
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorBtmYP(pose), c.btm.y);
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorTopXP(pose), c.top.x);
        EXPECT_FLOAT_EQ(fuse->getRiderAnchorTopYP(pose), c.top.y);
    }
}

// The spark sits on the fuse picture's burning end, wherever and however the fuse lies.
TEST_F(DynamiteAndFuse, SparkPointIsTheBurningEndOfTheDrawnFuse) {
    for (const Ends& e : ENDS)
        for (int image : {0, 7, 16, 23}) {
            SCOPED_TRACE(std::string(e.what) + " image " + std::to_string(image));
            fuse->setPosition(e.top.x, e.top.y, e.bottom.x, e.bottom.y, image, false);
            ASSERT_TRUE(fuse->enabledAndVisible);
            const Transform& t = fuse->transform();
            expectAt(t, BurningFuse::sparksAnchors[static_cast<std::size_t>(image)],
                     {fuse->getSparksPositionX(), fuse->getSparksPositionY()});
            EXPECT_EQ(shown(*fuse), fuse->FuseAnimFrames[static_cast<std::size_t>(image)]);
            // The fuse's own line runs from the bottom point up to the top one (its centre is
            // slightly below the line's, by the anchors' offset).
            const float s = t.localScale().x;
            const float lift = (BurningFuse::topAnchorOnFuse.y + BurningFuse::btmAnchorOnFuse.y) * 0.5f * s;
            const Vec2 dir = (e.top - e.bottom) * (1.f / (e.top - e.bottom).length());
            expectAt(t, BurningFuse::topAnchorOnFuse, e.top + dir * lift, 1e-4f);
            expectAt(t, BurningFuse::btmAnchorOnFuse, e.bottom + dir * lift, 1e-4f);
        }
}

TEST_F(DynamiteAndFuse, PastItsPicturesTheFuseHidesAndTheSparkWalksDownTheStick) {
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, 23, false);
    ASSERT_TRUE(fuse->gameObject().activeSelf());
    Vec2 last{fuse->getSparksPositionX(), fuse->getSparksPositionY()};
    for (int image = 24; image <= 31; ++image) {
        fuse->setPosition(0.f, 1.f, 0.f, 0.f, image, false);
        EXPECT_FALSE(fuse->enabledAndVisible);
        EXPECT_FALSE(fuse->gameObject().activeSelf());
        const Vec2 now{fuse->getSparksPositionX(), fuse->getSparksPositionY()};
        EXPECT_LT(now.y, last.y) << "image " << image;
        last = now;
    }
    // Image 40 reads the last spark anchor.
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, 40, false);
    EXPECT_FLOAT_EQ(fuse->getSparksPositionY(), last.y);
    // Hidden for good: a later ordinary frame does not bring it back.
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, 3, false);
    EXPECT_FALSE(fuse->gameObject().activeSelf());
    EXPECT_FALSE(fuse->enabledAndVisible);
}

TEST_F(DynamiteAndFuse, HideFlagHidesTheFuseAtOnceAndLeavesTheSparkPoint) {
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, 5, false);
    const float y = fuse->getSparksPositionY();
    fuse->setPosition(4.f, 4.f, 4.f, 3.f, 6, true);
    EXPECT_FALSE(fuse->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fuse->getSparksPositionY(), y);
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, 6, false);
    EXPECT_FALSE(fuse->gameObject().activeSelf());
}

TEST_F(DynamiteAndFuse, NegativeFuseImageShowsTheWholeFuse) {
    fuse->setPosition(0.f, 1.f, 0.f, 0.f, -3, false);
    EXPECT_TRUE(fuse->enabledAndVisible);
    EXPECT_EQ(shown(*fuse), fuse->FuseAnimFrames[0]);
    expectAt(fuse->transform(), BurningFuse::sparksAnchors[0],
             {fuse->getSparksPositionX(), fuse->getSparksPositionY()});
}

TEST_F(DynamiteAndFuse, ExplosionDisablesFuseOnceAndStickOnRequest) {
    fuse->ensureDisabled();
    EXPECT_FALSE(fuse->gameObject().activeSelf());
    fuse->ensureDisabled();
    EXPECT_FALSE(fuse->enabledAndVisible);
    dynamite->disableDynamite();
    EXPECT_FALSE(dynamite->gameObject().activeSelf());
}

TEST_F(DynamiteAndFuse, StickImagesByDynamiteFrameIgnoringBadOnes) {
    ASSERT_EQ(dynamite->DynamiteAnimFrames.size(), 8u);
    dynamite->setDynamiteImage(5);
    EXPECT_EQ(shown(*dynamite), dynamite->DynamiteAnimFrames[5]);
    dynamite->setDynamiteImage(8);
    dynamite->setDynamiteImage(-1);
    EXPECT_EQ(shown(*dynamite), dynamite->DynamiteAnimFrames[5]);
    ASSERT_EQ(fuse->FuseAnimFrames.size(), 24u);
    fuse->setFuseImage(24);
    fuse->setFuseImage(2);
    EXPECT_EQ(shown(*fuse), fuse->FuseAnimFrames[2]);
}

// With the base the bike passes, the flicker stays between half and one and a half times it.
TEST_F(DynamiteAndFuse, SparksFlickerWithinTheirScaleAndUseEveryPicture) {
    const float base = 0.75f * 0.5f;
    float lo = 1e9f, hi = -1e9f;
    std::set<const Sprite*> pictures;
    for (int i = 0; i < 2000; ++i) {
        sparks->setEverything(1.f, 2.f, base, false);
        const Transform& t = sparks->transform();
        lo = std::min(lo, t.localScale().x);
        hi = std::max(hi, t.localScale().x);
        EXPECT_GE(t.rotation(), 0.f);
        EXPECT_LE(t.rotation(), 360.f);
        pictures.insert(shown(*sparks));
    }
    EXPECT_GE(lo, base * 0.5f);
    EXPECT_LE(hi, base * 1.5f);
    EXPECT_LT(lo, base * 0.55f);
    EXPECT_GT(hi, base * 1.45f);
    EXPECT_EQ(pictures.size(), sparks->SparksAnimFrames.size());
    EXPECT_FLOAT_EQ(sparks->transform().position().y, 2.f);

    sparks->setEverything(0.f, 0.f, 0.f, true);
    EXPECT_TRUE(sparks->isDisabled);
    EXPECT_FALSE(sparks->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(sparks->transform().position().y, 2.f);
    sparks->setEverything(1.f, 1.f, base, false);  // hidden for the rest of the level
    EXPECT_FALSE(sparks->gameObject().activeSelf());
}

TEST_F(DynamiteAndFuse, PiecesFollowTheWheeliePivot) {
    dynamite->setPosition(0.f, 1.f, 0.f, 0.f);
    fuse->setPosition(0.f, 2.f, 0.f, 1.f, 0, false);
    sparks->setEverything(3.f, 3.f, 0.4f, false);
    const Vec3 d0 = dynamite->transform().position(), f0 = fuse->transform().position(),
               s0 = sparks->transform().position();
    dynamite->AdjustPosition(0.5f, -0.25f);
    fuse->AdjustPosition(0.5f, -0.25f);
    sparks->AdjustPosition(0.5f, -0.25f);
    EXPECT_FLOAT_EQ(dynamite->transform().position().x, d0.x + 0.5f);
    EXPECT_FLOAT_EQ(fuse->transform().position().y, f0.y - 0.25f);
    EXPECT_FLOAT_EQ(sparks->transform().position().x, s0.x + 0.5f);
}

}  // namespace
