#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/Color.h"

namespace sw {

/// What a camera sees, as plain numbers: the view's centre and half height in world units and
/// the screen in pixels. Screen pixels run right and down from the top-left corner; world y runs up.
struct CameraView {
    Vec2 center;
    float orthographicSize = 5.f;
    int screenWidth = 1280, screenHeight = 720;

    float pixelsPerUnit() const { return static_cast<float>(screenHeight) / (2.f * orthographicSize); }
    float aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
    float viewHeight() const { return 2.f * orthographicSize; }
    float viewWidth() const { return viewHeight() * aspect(); }
    Vec2 worldToScreen(Vec2 w) const {
        const float ppu = pixelsPerUnit();
        return {(w.x - center.x) * ppu + screenWidth * 0.5f, screenHeight * 0.5f - (w.y - center.y) * ppu};
    }
    Vec2 screenToWorld(Vec2 s) const {
        const float ppu = pixelsPerUnit();
        return {(s.x - screenWidth * 0.5f) / ppu + center.x, (screenHeight * 0.5f - s.y) / ppu + center.y};
    }
};

/// An orthographic camera looking down the z axis at its object's position. The aspect is the
/// screen's; the orthographic size is half the view height in world units.
class Camera final : public Component {
  public:
    float orthographicSize = 5.f;
    Color backgroundColor = Color::rgb8(110, 170, 220);

    /// Screen width over height, from Screen.
    float aspect() const;
    Vec2 position() const;
    /// The view for the current Screen size.
    CameraView view() const;

    Vec2 worldToScreen(Vec2 world) const { return view().worldToScreen(world); }
    Vec2 screenToWorld(Vec2 screen) const { return view().screenToWorld(screen); }

    /// The first active camera of the current scene, or nullptr.
    static Camera* main();
    /// The main camera's view, or the default view over the whole Screen when the scene has no
    /// camera (screen-space overlays lay themselves out with it either way).
    static CameraView mainView();
};

}  // namespace sw
