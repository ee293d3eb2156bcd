#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gui/GuiElement.h"
#include "engine/gui/TextStyle.h"
#include "engine/input/Input.h"

namespace sw {

class GameObject;
class SpriteRenderer;
struct CameraView;

/// The house advert: a card over the whole screen with the bike picture and a riding tip in the
/// player's language, and a bar that shortens while the card is up. The desktop's advertising
/// service opens and closes it; it draws over everything, curtains and dialogs included, and
/// follows the camera. The tips go round, one card after another, and suit the device the player
/// last used. A card shown in test mode wears a "test" label in the player's language in its top
/// corner (the left one, the right one in a right-to-left language), as a test advert does.
class HouseAdvertCard final : public Behaviour, public GuiElement {
  public:
    static HouseAdvertCard* Instance;
    static constexpr const char* TEMPLATE = "Prefabs/Adverts/HouseAdvertCard";
    static constexpr const char* CARD_SPRITE = "advert/card";
    static constexpr const char* BACKDROP_SPRITE = "advert/backdrop";
    static constexpr const char* TIMER_SPRITE = "advert/timer";
    static constexpr const char* PICTURE_SPRITE = "curtains/picture_bike";
    /// The plate under the test label (the dialogs' message plate); without it the label is a
    /// plain box.
    static constexpr const char* LABEL_SPRITE = "dialogs/message";
    static constexpr const char* TEST_LABEL_STRING = "adverttestlabel";
    /// The card's share of the view, along whichever side fills first.
    static constexpr float SCREEN_SHARE = 0.85f;

    /// Puts a card over the screen, labelled as a test with pTestMode; false, with nothing shown,
    /// when its art or its tip is missing.
    static bool open(bool pTestMode);
    static void close();
    /// The string ids of the tips for a device (keyboard tips for none).
    static const std::vector<std::string>& tipsFor(Input::Device device);
    static void registerTemplate();

    std::string tip;
    /// The test label's text; empty on a card that is not a test.
    std::string testLabel;
    /// Where the label goes, in window pixels (empty without a label).
    struct LabelBox {
        float x = 0, y = 0, width = 0, height = 0;
    };
    LabelBox labelBox() const { return m_labelBox; }
    /// How long the card stays up, for its bar.
    float cardSeconds = 5.f;

    ~HouseAdvertCard() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onGUI() override;
    /// After the camera has moved for the frame.
    int executionOrder() const override { return 1000; }

  private:
    void place();
    void placeLabel(const CameraView& view);
    static TextStyle labelStyle(float heightPx);

    float m_shownAt = 0.f;
    float m_scale = 1.f;
    GameObject* m_backdrop = nullptr;
    GameObject* m_card = nullptr;
    GameObject* m_picture = nullptr;
    GameObject* m_timer = nullptr;
    GameObject* m_label = nullptr;
    LabelBox m_labelBox;
    int m_labelFontPx = 8;
    bool m_rightToLeft = false;
};

}  // namespace sw
