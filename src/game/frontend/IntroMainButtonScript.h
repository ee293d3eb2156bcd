#pragma once
#include <cstdint>

#include "game/frontend/MenuElement.h"

namespace sw {

/// One of the six main-menu buttons of the title screen. On the other screens it leaves the view,
/// except the one that heads that screen (settings, play, instructions). Until a new player has
/// visited settings (and then instructions) the instructions and play buttons show a hint image
/// that steers them there first.
class IntroMainButtonScript final : public MenuElement {
  public:
    struct BUTTON_TYPES {
        enum : std::int32_t {
            QUIT = 0,
            INSTRUCTIONS = 1,
            PLAY = 2,
            SETTINGS = 3,
            RATE = 4,
            PRIVACY = 5,
            MAX = 6
        };
    };
    static constexpr std::int32_t GET_TOTAL_BUTTONS() { return BUTTON_TYPES::MAX; }

    static const PresetArray QUIT_BASE_TRANSFORM_DATA_VP;
    static const PresetArray INSTRUCTIONS_BASE_TRANSFORM_DATA_VP;
    static const PresetArray PLAY_BASE_TRANSFORM_DATA_VP;
    static const PresetArray SETTING_BASE_TRANSFORM_DATA_VP;
    static const PresetArray RATE_BASE_TRANSFORM_DATA_VP;
    static const PresetArray PRIVACY_BASE_TRANSFORM_DATA_VP;

    std::int32_t buttonBaseType = 0;
    bool buttonIsSelected = false;

    void setType(std::int32_t pButtonType);
    const PresetArray& GetPresetArray() const override;
    /// The image shown now, by type, selection and which screens the player has visited.
    std::int32_t getImageNum() const;
    void selectButton() { buttonIsSelected = true; }
    void deselectButton() { buttonIsSelected = false; }
    bool isPointWithinHotspot(float pointXp, float pointYp) const;

  protected:
    void SetTransform() override;
};

}  // namespace sw
