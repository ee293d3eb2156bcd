// Every look of the rider's pieces in one picture: both characters in the four poses carrying the
// dynamite at different fuse stages, one tilted as on a wheelie, the sixteen faces, an explosion
// and the dust of every ground. Written to the temporary folder for review, and probed.
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/rider/DustController.h"
#include "game/rider/ExplodeArray.h"
#include "game/rider/RiderFixture.h"

namespace {

constexpr int W = 1280, H = 720;
constexpr float ORTHO = 4.5f;  // 80 pixels a unit
const Color BACKGROUND = Color::rgb8(110, 170, 220);

struct Slot {
    bool female;
    int pose;
    float angle;
    int fuseImage, dynamiteFrame;
    Vec2 at;  // the frame's centre
};

class RiderGallery : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Screen::setSize(W, H);
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        RiderFixture::TearDown();
    }

    static void forgetInstances() {
        Rider::Instance = nullptr;
        Head::Instance = nullptr;
        Dynamite::Instance = nullptr;
        BurningFuse::Instance = nullptr;
        SparksOnFuse::Instance = nullptr;
    }

    // One bike's worth of rider pieces, placed as the bike places them each frame.
    void placeRider(PersistentLocalScript& p, const Slot& s) {
        forgetInstances();  // the gallery holds several riders at once
        if (s.female)
            p.SetRiderToFemale();
        else
            p.SetRiderToMale();
        auto* rider = build("Rider", buildRiderObject)->getComponent<Rider>();
        auto* head = build("Head", buildHeadObject)->getComponent<Head>();
        auto* dyn = build("Dynamite", buildDynamiteObject)->getComponent<Dynamite>();
        auto* fuse = build("Fuse", buildBurningFuseObject)->getComponent<BurningFuse>();
        auto* sparks = build("Sparks", buildSparksOnFuseObject)->getComponent<SparksOnFuse>();
        rider->start();
        head->start();
        rider->maintainAnimation(s.pose == 1, s.pose == 2, s.pose == 3);

        const float k = 0.75f;
        const Vec2 O{0.f, 0.3125f};
        auto at = [&](Vec2 local) { return s.at + rotateDeg((local + O) * k, s.angle); };
        const int f = rider->curBaseAnimFrame;
        const Vec2 riderPos = at({0.f, 0.f});
        const Vec2 dTop = at({dyn->getRiderAnchorTopXP(f), dyn->getRiderAnchorTopYP(f)});
        const Vec2 dBtm = at({dyn->getRiderAnchorBtmXP(f), dyn->getRiderAnchorBtmYP(f)});
        const Vec2 fTop = at({fuse->getRiderAnchorTopXP(f), fuse->getRiderAnchorTopYP(f)});
        const Vec2 fBtm = at({fuse->getRiderAnchorBtmXP(f), fuse->getRiderAnchorBtmYP(f)});
        rider->SetPositionAndRotation(riderPos.x, riderPos.y, s.angle);
        dyn->setPosition(dTop.x, dTop.y, dBtm.x, dBtm.y);
        fuse->setPosition(fTop.x, fTop.y, fBtm.x, fBtm.y, s.fuseImage, false);
        dyn->setDynamiteImage(s.dynamiteFrame);
        sparks->setEverything(fuse->getSparksPositionX(), fuse->getSparksPositionY(), k * 0.5f, false);
        head->setPosition(rider->getHeadXP(), rider->getHeadYP(), s.angle, false, s.pose == 3);

        // The two wheels under it, for scale.
        for (float x : {-0.6f, 0.62f}) {
            GameObject* w = scene->createObject("wheel");
            const Vec2 c = s.at + rotateDeg(Vec2{x, -0.42f} * k, s.angle);
            w->transform().setPosition({c.x, c.y, 0.f});
            w->transform().setLocalScale({k * 0.7f, k * 0.7f, 1.f});
            auto* r = w->addComponent<SpriteRenderer>(SpriteAtlas::main().sprite("bike/wheel"));
            r->setSortingLayerName("bike wheels");
        }
        riders.push_back({rider, head, dyn, s});
    }

    struct Placed {
        Rider* rider;
        Head* head;
        Dynamite* dynamite;
        Slot slot;
    };
    std::vector<Placed> riders;
};

SDL_Color pixelAt(const OffscreenCanvas& c, const CameraView& v, Vec2 world) {
    const Vec2 s = v.worldToScreen(world);
    return c.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}
bool isBackground(SDL_Color c) {
    const SDL_Color b = BACKGROUND.toSdl();
    return std::abs(c.r - b.r) < 8 && std::abs(c.g - b.g) < 8 && std::abs(c.b - b.b) < 8;
}

TEST_F(RiderGallery, EveryPoseFaceFuseStageSmokeAndDustIsDrawn) {
    PersistentLocalScript& p = start();
    GameObject* cam = scene->createObject("camera");
    cam->transform().setPosition({0.f, 0.f, -10.f});
    cam->addComponent<Camera>()->orthographicSize = ORTHO;

    const int fuseImages[8] = {0, 4, 9, 14, 18, 23, 26, 31};
    for (int i = 0; i < 8; ++i) {
        const bool female = i >= 4;
        const Slot s{female,
                     i % 4,
                     0.f,
                     fuseImages[i],
                     std::max(0, fuseImages[i] - 24),
                     {-7.f + 1.85f * static_cast<float>(i % 4) + (female ? 7.6f : 0.f), 2.4f}};
        placeRider(p, s);
    }
    placeRider(p, Slot{false, 2, 30.f, 2, 0, {-6.5f, -0.4f}});   // up on a wheelie
    placeRider(p, Slot{true, 3, -20.f, 11, 0, {-4.3f, -0.4f}});  // nosing down

    // The sixteen faces, larger than life.
    for (int i = 0; i < 16; ++i) {
        GameObject* o = scene->createObject("face");
        o->transform().setPosition(
            {-2.4f + 0.62f * static_cast<float>(i % 8) + (i >= 8 ? 0.f : 0.f), i < 8 ? 0.1f : -0.7f, 0.f});
        o->transform().setLocalScale({1.1f, 1.1f, 1.f});
        auto* r =
            o->addComponent<SpriteRenderer>(riders.front().head->HeadAnimFrames[static_cast<std::size_t>(i)]);
        r->setSortingLayerName("Bike");
    }

    auto* boom = scene->createObject("ExplodeArray")->addComponent<ExplodeArray>();
    auto* dust = scene->createObject("DustController")->addComponent<DustController>();
    boom->watchBike(true, -5.5f, -3.0f, 0.75f * 1.5f);
    for (int type = 0; type < 7; ++type) {
        const float x = -1.6f + 1.3f * static_cast<float>(type);
        dust->addDust(type, DustController::DUST_ANIM_RANGES::FRAME_0_TO_7, 0, x, -3.2f, 0.2f, -1.5f, 1.5f,
                      -0.4f, 0.f, 8, 8, 1.0f, 0.1f);
    }
    for (int i = 0; i < 18; ++i) scene->step();

    OffscreenCanvas canvas(W, H);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    CameraView view;
    view.center = {0.f, 0.f};
    view.orthographicSize = ORTHO;
    view.screenWidth = W;
    view.screenHeight = H;
    rs.render(*scene, view, BACKGROUND);
    const auto out = std::filesystem::temp_directory_path() / "sparkwheel-rider-gallery.png";
    std::string error;
    ASSERT_TRUE(saveScreenshot(canvas.renderer(), out.string(), error)) << error;
    std::cout << "gallery: " << out.string() << "\n";

    for (const Placed& r : riders) {
        SCOPED_TRACE("pose " + std::to_string(r.slot.pose) + (r.slot.female ? " female" : " male"));
        EXPECT_FALSE(isBackground(pixelAt(canvas, view, {r.rider->getHeadXP(), r.rider->getHeadYP()})))
            << "a face where the head anchor is";
        // Low on the stick, which is there even when it has burnt down.
        const Vec3 d = r.dynamite->transform().transformPoint({-0.05f, -0.37f, 0.f});
        const SDL_Color stick = pixelAt(canvas, view, {d.x, d.y});
        EXPECT_GT(stick.r, 150) << "red dynamite on the rider's back";
        EXPECT_LT(stick.g, 120);
    }
    EXPECT_FALSE(isBackground(pixelAt(canvas, view, {-5.5f, -3.0f}))) << "smoke at the explosion's centre";
    int dustPixels = 0;
    for (float x = -2.2f; x < 7.f; x += 0.05f)
        for (float y = -3.6f; y < -2.6f; y += 0.05f)
            dustPixels += !isBackground(pixelAt(canvas, view, {x, y}));
    EXPECT_GT(dustPixels, 200) << "dust along the bottom row";
}

}  // namespace
