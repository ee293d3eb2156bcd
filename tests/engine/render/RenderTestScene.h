#pragma once
// The renderer's test scene: one sprite for each way a sprite can be drawn, a sorted pile, a
// textured concave polygon with an edge strip and a text box, at places the probes know.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiElement.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

// 640 x 360 with an orthographic size of 5: 36 pixels per world unit, view 17.8 x 10 units.
constexpr int kWidth = 640, kHeight = 360;
constexpr float kOrtho = 5.f;
inline const sw::Color kBackground = sw::Color::rgb8(40, 40, 40);
inline const SDL_Color kPanel{20, 60, 140, 255};
inline const sw::GuiRect kTextBox{250.f, 8.f, 140.f, 40.f};

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kOrange{255, 128, 0}, kGrey{40, 40, 40};

class TextBoxProbe final : public sw::Behaviour, public sw::GuiElement {
  public:
    void onGUI() override {
        sw::TextStyle st;
        st.fontSize = 22;
        st.background = sw::Color::rgb8(kPanel.r, kPanel.g, kPanel.b);
        st.padding = {8, 8, 4, 4};
        sw::Gui::drawBox(kTextBox, "Sparkwheel", st);
    }
};

inline const sw::Sprite* sprite(const std::string& id) {
    sw::SpriteAtlas::loadMainOrThrow();
    const sw::Sprite* s = sw::SpriteAtlas::main().find(id);
    EXPECT_NE(s, nullptr) << id;
    return s;
}

inline sw::SpriteRenderer* addSprite(sw::SceneManager& scene, const std::string& id, sw::Vec2 at,
                                     float rot = 0.f, sw::Vec2 scale = {1.f, 1.f}) {
    sw::GameObject* o = scene.createObject(id);
    o->transform().setLocalPosition({at.x, at.y, 0.f});
    o->transform().setLocalRotation(rot);
    o->transform().setLocalScale({scale.x, scale.y, 1.f});
    return o->addComponent<sw::SpriteRenderer>(sprite(id));
}

/// Builds the scene with the camera at camPos (everything else is placed relative to it, so the
/// picture is the same wherever the camera is).
inline void build(sw::SceneManager& scene, sw::Vec2 cam = {0.f, 0.f}) {
    sw::GameObject* camObj = scene.createObject("camera");
    camObj->transform().setLocalPosition({cam.x, cam.y, -10.f});
    auto* camera = camObj->addComponent<sw::Camera>();
    camera->orthographicSize = kOrtho;
    camera->backgroundColor = kBackground;

    addSprite(scene, "test/quad", cam + sw::Vec2{-6.f, 2.f});                    // plain
    addSprite(scene, "test/quad", cam + sw::Vec2{-2.f, 2.f}, 90.f);              // turned a quarter
    addSprite(scene, "test/quad", cam + sw::Vec2{2.f, 2.f}, 0.f, {0.5f, 0.5f});  // half size
    addSprite(scene, "test/quad", cam + sw::Vec2{6.f, 2.f}, 0.f, {-1.f, 1.f});   // mirrored by scale
    addSprite(scene, "test/quad", cam + sw::Vec2{6.f, -2.5f})->flipY = true;     // flipped by flag
    addSprite(scene, "test/quad", cam + sw::Vec2{8.f, 0.f}, 180.f, {0.5f, 0.5f});  // upside down
    addSprite(scene, "test/white", cam + sw::Vec2{-6.f, -2.f})->color =
        sw::Color(0.f, 1.f, 1.f);  // tinted cyan
    addSprite(scene, "test/white", cam + sw::Vec2{-6.f, -3.5f})->color =
        sw::Color(1.f, 0.f, 0.f, 0.5f);  // half see-through

    // The sorted pile: layer beats order, order beats creation, creation breaks ties.
    auto* wheelsLayer = addSprite(scene, "test/white", cam + sw::Vec2{-2.5f, -2.f});
    wheelsLayer->setSortingLayerName("bike wheels");
    wheelsLayer->color = sw::Color(1.f, 0.f, 0.f);
    auto* uiTop = addSprite(scene, "test/white", cam + sw::Vec2{-2.f, -2.f});
    uiTop->setSortingLayerName("UI Top InGame");
    uiTop->setSortingOrder(100);
    uiTop->color = sw::Color(0.f, 1.f, 0.f);
    auto* high =
        addSprite(scene, "test/white", cam + sw::Vec2{-1.5f, -2.f});  // Default, order 5: over the next
    high->setSortingOrder(5);
    high->color = sw::Color(0.f, 0.f, 1.f);
    addSprite(scene, "test/white", cam + sw::Vec2{-1.f, -2.f})->color = sw::Color(1.f, 1.f, 0.f);
    auto* later = addSprite(scene, "test/white", cam + sw::Vec2{-0.5f, -2.f});  // same layer and order, newer
    later->color = sw::Color(1.f, 0.f, 1.f);

    // An L of ground: the notch at the top left must stay empty; stripes repeat every unit.
    sw::GameObject* ground = scene.createObject("ground");
    ground->transform().setLocalPosition({cam.x, cam.y, 0.f});
    auto* poly = ground->addComponent<sw::PolygonRenderer>();
    poly->setPoints({{1.f, -4.f}, {5.f, -4.f}, {5.f, -1.f}, {3.f, -1.f}, {3.f, -2.5f}, {1.f, -2.5f}});
    poly->texture = sprite("test/stripes");
    poly->edgeSprite = sprite("test/edge");
    poly->edgeOutside = 1.f;
    poly->setStripEdges({2});
    poly->setSortingLayerName("Ground");

    scene.createObject("text")->addComponent<TextBoxProbe>();
}

/// The colour at a world point, as the camera at cam shows it.
inline SDL_Color probe(const sw::OffscreenCanvas& canvas, sw::Vec2 cam, sw::Vec2 world) {
    sw::CameraView v;
    v.center = cam;
    v.orthographicSize = kOrtho;
    v.screenWidth = kWidth;
    v.screenHeight = kHeight;
    const sw::Vec2 s = v.worldToScreen(cam + world);
    return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

inline ::testing::AssertionResult near(SDL_Color c, Rgb want, int tol = 10) {
    if (std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ")";
}

struct Probe {
    const char* what;
    sw::Vec2 world;  // relative to the camera
    Rgb want;
};

/// Every probe of the test scene.
inline const std::vector<Probe>& probes() {
    static const std::vector<Probe> p{
        {"plain: top left red", {-6.5f, 2.5f}, kRed},
        {"plain: top right green", {-5.5f, 2.5f}, kGreen},
        {"plain: bottom left blue", {-6.5f, 1.5f}, kBlue},
        {"plain: bottom right yellow", {-5.5f, 1.5f}, kYellow},
        {"turned: red now bottom left", {-2.5f, 1.5f}, kRed},
        {"turned: green now top left", {-2.5f, 2.5f}, kGreen},
        {"turned: yellow now top right", {-1.5f, 2.5f}, kYellow},
        {"turned: blue now bottom right", {-1.5f, 1.5f}, kBlue},
        {"half size: red inside", {1.75f, 2.25f}, kRed},
        {"half size: yellow inside", {2.25f, 1.75f}, kYellow},
        {"half size: nothing beyond", {1.3f, 2.7f}, kGrey},
        {"mirrored: green on the left", {5.5f, 2.5f}, kGreen},
        {"mirrored: red on the right", {6.5f, 2.5f}, kRed},
        {"flipped: blue on top", {5.5f, -2.f}, kBlue},
        {"flipped: red at the bottom", {5.5f, -3.f}, kRed},
        {"upside down: red bottom right", {8.25f, -0.25f}, kRed},
        {"upside down: yellow top left", {7.75f, 0.25f}, kYellow},
        {"tinted cyan", {-6.f, -2.f}, kCyan},
        {"half alpha red over grey", {-6.f, -3.7f}, {148, 20, 20}},
        {"layer beats order", {-2.6f, -2.f}, kRed},
        {"layer beats order (overlap)", {-2.2f, -2.f}, kRed},
        {"order beats creation", {-1.3f, -2.f}, kBlue},
        {"creation breaks ties", {-0.7f, -2.f}, kMagenta},
        {"polygon: stripe magenta", {1.25f, -3.f}, kMagenta},
        {"polygon: stripe cyan", {1.75f, -3.f}, kCyan},
        {"polygon: repeats magenta", {4.25f, -1.5f}, kMagenta},
        {"polygon: repeats cyan", {4.75f, -3.5f}, kCyan},
        {"polygon: notch empty", {2.f, -1.5f}, kGrey},
        {"polygon: no hole under the inner corner", {3.3f, -3.1f}, kMagenta},
        {"strip over the top edge", {4.f, -0.75f}, kOrange},
        {"no strip over the notch", {2.f, -0.75f}, kGrey},
    };
    return p;
}

}  // namespace rendertest
