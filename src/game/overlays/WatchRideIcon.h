#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"
#include "engine/gui/GuiElement.h"

namespace sw {

class GameObject;
struct Sprite;

/// The end-of-run boards' third choice, "watch the last ride": a row of an eye icon and its label
/// (from the string table, in the player's language) that grows in under the board's own
/// choices, with the boards' sunburst behind the eye and the label in gold while it is the chosen
/// one. Its board places it (relative to the camera's height), says when it is selected and asks
/// whether a pointer is on it; the icon itself reads no input.
class WatchRideIcon final : public Behaviour, public GuiElement {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/InGameObjects/SingleObjects/WatchRideIcon";
    static constexpr const char* LABEL_STRING_ID = "watchlastride";
    static constexpr float APPEAR_TIME = 0.5f;
    /// The eye's width, the label's height and the whole row's width, in world units.
    static constexpr float ICON_SIZE = 0.8f;
    static constexpr float LABEL_HEIGHT = 0.5f;
    static constexpr float ROW_WIDTH = 4.2f;
    /// The sunburst behind the chosen eye, as a share of the eye's width.
    static constexpr float HIGHLIGHT_SHARE = 1.5f;

    /// 0: the eye, 1: the sunburst.
    std::vector<const Sprite*> availableFrames;
    GameObject* highlight = nullptr;

    void awake() override;
    void lateUpdate() override;
    void onGUI() override;
    /// After the boards have chosen for the frame.
    int executionOrder() const override { return 30; }

    /// Grows the row in, centred on (x, camera y + y); a row already shown just moves.
    void show(float pX, float pY);
    void hide();
    bool isShown() const { return m_shown; }
    void setSelected(bool pSelected) { m_selected = pSelected; }
    bool isSelected() const { return m_selected; }
    /// True when a world point lies on the row (edges included), once it has grown in.
    bool isPointWithinHotspot(Vec2 pPoint) const;
    /// The label as drawn (the string table's text in the current language).
    const std::string& label() const { return m_label; }

  private:
    void place();
    Vec2 centre() const;

    bool m_shown = false;
    bool m_selected = false;
    float m_x = 0.f, m_y = 0.f;
    float m_scale = 0.f;
    float m_time = 0.f;
    std::string m_label;
};

}  // namespace sw
