#pragma once
#include <array>
#include <cstdint>

#include "game/frontend/MenuElement.h"

namespace sw {

/// One piece of the level-select grid: the exit button, the theme-coloured base tile of a level,
/// or the badge drawn over it (a lock, or the trophy won there). Tiles keep their grid places
/// whatever the screen; only their turn and fade follow the presets, so they spin in where they
/// stand instead of sliding across the view.
class LevelSelectButtonScript final : public MenuElement {
  public:
    struct BUTTON_TYPES {
        enum : std::int32_t {
            EXIT = 0,
            LEVEL_01_BASE = 1,
            LEVEL_16_BASE = 16,
            LEVEL_01_STATE = 17,
            LEVEL_16_STATE = 32,
            MAX = 33
        };
    };
    static constexpr std::int32_t GET_TOTAL_BUTTONS() { return BUTTON_TYPES::MAX; }
    static const std::array<std::int32_t, 34> ICONS_MAP_TO_LEVEL;
    static const PresetArray EXIT_TRANSFORM_DATA_VP;
    static const PresetArray GENERIC_TRANSFORM_DATA_VP;

    static bool isButtonForLevelBase(std::int32_t n) { return n >= 1 && n <= 16; }
    static bool isButtonForLevelState(std::int32_t n) { return n >= 17 && n <= 32; }
    static std::int32_t getLevelThatButtonMapsTo(std::int32_t n);
    static std::int32_t getRowThatSpecifiedLevelIsOn(std::int32_t pLevel);
    static std::int32_t getColumnThatSpecifiedLevelIsOn(std::int32_t pLevel);

    std::int32_t buttonType = 0;
    bool buttonSelected = false;
    std::int32_t curLevelSelected = 0;
    float xpCurActual = 0, ypCurActual = 0, scaleCurActual = 0;

    void setType(std::int32_t pButtonType);
    const PresetArray& GetPresetArray() const override;
    std::int32_t getImageNum() const;
    void selectButton(std::int32_t pCurLevelSel);
    void deselectButton(std::int32_t pCurLevelSel);
    bool isPointWithinHotspot(float pointXp, float pointYp) const;
    std::int32_t calcSelectedRow() const { return getRowThatSpecifiedLevelIsOn(curLevelSelected); }
    float calcLevelXP() const;
    float calcLevelYp() const;
    float calcLevelScale() const;

  protected:
    void SetTransform() override;
};

}  // namespace sw
