#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"
#include "engine/gui/GuiElement.h"

namespace sw {

class GameObject;
struct Sprite;

/// What a watched ride shows over the level: a back control in the top-left corner, a
/// fast-forward control in the top-right one (lit while fast-forward is held) and the label
/// "watch the last ride" between them. It is part of every level scene and shows only while a
/// ride is watched. The controls are placed in screen pixels, so the frame loop, which reads the
/// player's input while the level hears only the ride's, can tell a click or tap on them.
class WatchingOverlay final : public Behaviour, public GuiElement {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/Overlay/WatchingOverlay";
    /// A control's side and its margin from the screen's edges, as shares of the screen height.
    static constexpr float CONTROL_SHARE = 0.11f;
    static constexpr float MARGIN_SHARE = 0.03f;
    /// The fast-forward control's opacity while it is not held.
    static constexpr float RESTING_ALPHA = 0.55f;

    /// A rectangle in screen pixels from the top-left corner.
    struct PixelRect {
        float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
        bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };
    static PixelRect backControl(int screenWidth, int screenHeight);
    static PixelRect fastControl(int screenWidth, int screenHeight);

    /// 0: back, 1: fast-forward.
    std::vector<const Sprite*> availableFrames;
    GameObject* back = nullptr;
    GameObject* fast = nullptr;

    void awake() override;
    void lateUpdate() override;
    void onGUI() override;
    /// After the camera has moved for the frame.
    int executionOrder() const override { return 1000; }

  private:
    void placeControl(GameObject* control, const PixelRect& rect, const Sprite* sprite, float alpha);
    bool m_shown = false;
    std::string m_label;
};

}  // namespace sw
