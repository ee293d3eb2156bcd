#pragma once
#include <cstdint>

#include "game/frontend/MenuElement.h"

namespace sw {

/// The two buttons of the instructions screen: the exit on the left and the touch-controls option
/// under the picture. Both leave the view on the other screens.
class InstructionButtonScript final : public MenuElement {
  public:
    struct BUTTON_TYPES {
        enum : std::int32_t { EXIT = 0, TOUCH_OPTION = 1, MAX = 2 };
    };
    static constexpr std::int32_t GET_TOTAL_BUTTONS() { return BUTTON_TYPES::MAX; }
    static const PresetArray EXIT_BASE_TRANSFORM_DATA_VP;
    static const PresetArray TOUCH_BASE_TRANSFORM_DATA_VP;

    std::int32_t buttonType = 0;
    bool buttonSelected = false;

    void setType(std::int32_t pButtonType);
    const PresetArray& GetPresetArray() const override;
    std::int32_t getImageNum() const;
    void selectButton() { buttonSelected = true; }
    void deselectButton() { buttonSelected = false; }
    bool isPointWithinHotspot(float pointXp, float pointYp) const;

  protected:
    void SetTransform() override;
};

}  // namespace sw
