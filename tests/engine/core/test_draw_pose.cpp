#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace sw;

namespace {

// Where drawing puts the object's origin at a blend between the last two steps.
Vec2 drawnAt(const Transform& t, float blend) {
    const Affine2 m = t.drawMatrix(blend);
    return {m.tx, m.ty};
}

TEST(DrawPose, AMovedObjectIsDrawnBetweenItsLastTwoPlaces) {
    SceneManager scene;
    GameObject* o = scene.createObject("mover");
    Time::advanceFrame();
    o->transform().setLocalPosition({2.f, 1.f, 0.f});
    Time::advanceFrame();  // the next step moves it one unit right
    o->transform().setLocalPosition({3.f, 1.f, 0.f});
    const struct {
        float blend;
        float wantX;
    } cases[] = {{0.f, 2.f}, {0.25f, 2.25f}, {0.5f, 2.5f}, {1.f, 3.f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(drawnAt(o->transform(), c.blend).x, c.wantX) << c.blend;
        EXPECT_FLOAT_EQ(drawnAt(o->transform(), c.blend).y, 1.f) << c.blend;
    }
    EXPECT_FLOAT_EQ(o->transform().position().x, 3.f) << "the simulation's own pose is untouched";
}

TEST(DrawPose, ThingsThatDidNotGlideAreDrawnWhereTheyAre) {
    const struct {
        const char* what;
        Vec3 before, after;
        bool snap, stillNextStep;
    } cases[] = {
        {"placed far away in one step", {0.f, 0.f, 0.f}, {40.f, 0.f, 0.f}, false, false},
        {"snapped by the game", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, true, false},
        {"still during the last step", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, false, true},
    };
    for (const auto& c : cases) {
        SceneManager scene;
        GameObject* o = scene.createObject("o");
        Time::advanceFrame();
        o->transform().setLocalPosition(c.before);
        Time::advanceFrame();
        o->transform().setLocalPosition(c.after);
        if (c.snap) o->transform().snapForDrawing();
        if (c.stillNextStep) Time::advanceFrame();
        EXPECT_FLOAT_EQ(drawnAt(o->transform(), 0.f).x, c.after.x) << c.what;
    }
}

TEST(DrawPose, AnObjectShownAgainIsNotGlidedIn) {
    SceneManager scene;
    GameObject* o = scene.createObject("pooled");
    o->setActive(false);
    Time::advanceFrame();
    o->transform().setLocalPosition({1.f, 0.f, 0.f});
    Time::advanceFrame();  // taken from the pool: moved, then shown
    o->transform().setLocalPosition({2.f, 0.f, 0.f});
    o->setActive(true);
    EXPECT_FLOAT_EQ(drawnAt(o->transform(), 0.f).x, 2.f);
}

TEST(DrawPose, AChildGlidesWithItsParentAndAtBlendOneMapsAsTheTransformDoes) {
    SceneManager scene;
    GameObject* parent = scene.createObject("frame");
    GameObject* child = scene.createObject("rider", &parent->transform());
    child->transform().setLocalPosition({1.f, 0.5f, 0.f});
    child->transform().setLocalScale({-0.75f, 0.75f, 1.f});
    Time::advanceFrame();
    parent->transform().setLocalPosition({10.f, 0.f, 0.f});
    Time::advanceFrame();
    parent->transform().setLocalPosition({10.f, 2.f, 0.f});
    parent->transform().setLocalRotation(30.f);
    // Halfway: the parent at (10, 1) turned 15 degrees, the child one unit along that.
    const float rad = 15.f * 3.14159265f / 180.f;
    const Vec2 half = drawnAt(child->transform(), 0.5f);
    EXPECT_NEAR(half.x, 10.f + std::cos(rad) * 1.f - std::sin(rad) * 0.5f, 1e-4f);
    EXPECT_NEAR(half.y, 1.f + std::sin(rad) * 1.f + std::cos(rad) * 0.5f, 1e-4f);
    const Affine2 now = child->transform().drawMatrix(1.f);
    for (const Vec2 p : {Vec2{0.f, 0.f}, Vec2{1.f, 0.f}, Vec2{-0.3f, 2.f}}) {
        const Vec3 want = child->transform().transformPoint({p.x, p.y, 0.f});
        EXPECT_NEAR(now.apply(p).x, want.x, 1e-4f);
        EXPECT_NEAR(now.apply(p).y, want.y, 1e-4f);
    }
}

}  // namespace
