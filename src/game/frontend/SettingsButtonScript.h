#pragma once
#include <cstdint>

#include "game/frontend/MenuElement.h"

namespace sw {

/// One of the 19 buttons of the settings screen: the two riders, music on and off, the twelve
/// language flags, the exit, and the ghost of the best ride on and off. The row the cursor is on
/// is drawn larger and brighter; the flag row spreads out and gives the chosen flag double size and
/// room on both sides.
class SettingsButtonScript final : public MenuElement {
  public:
    struct BUTTON_TYPES {
        enum : std::int32_t {
            RIDER_MALE = 0,
            RIDER_FEMALE = 1,
            MUSIC_ON = 2,
            MUSIC_OFF = 3,
            FLAG_BRASIL = 4,
            FLAG_CHINA = 5,
            FLAG_FRANCE = 6,
            FLAG_GERMANY = 7,
            FLAG_ITALY = 8,
            FLAG_JAPAN = 9,
            FLAG_PORTUGAL = 10,
            FLAG_RUSSIA = 11,
            FLAG_SPAIN = 12,
            FLAG_UK = 13,
            FLAG_US = 14,
            FLAG_ARAB = 15,
            EXIT = 16,
            GHOST_ON = 17,
            GHOST_OFF = 18,
            MAX = 19
        };
    };
    static constexpr std::int32_t GET_TOTAL_BUTTONS() { return BUTTON_TYPES::MAX; }
    static const PresetArray EXIT_TRANSFORM_DATA_VP;
    static const PresetArray RIDER_MALE_TRANSFORM_DATA_VP;
    static const PresetArray RIDER_FEMALE_TRANSFORM_DATA_VP;
    static const PresetArray MUSIC_ON_TRANSFORM_DATA_VP;
    static const PresetArray MUSIC_OFF_TRANSFORM_DATA_VP;
    static const PresetArray FLAG_TRANSFORM_DATA_VP;
    static const PresetArray GHOST_ON_TRANSFORM_DATA_VP;
    static const PresetArray GHOST_OFF_TRANSFORM_DATA_VP;

    static bool isFlag(std::int32_t pType) {
        return pType >= BUTTON_TYPES::FLAG_BRASIL && pType <= BUTTON_TYPES::FLAG_ARAB;
    }

    std::int32_t buttonType = 0;
    bool buttonSelected = false;
    std::int32_t flagNumSelected = 0;
    bool cursorOnThisRow = false;
    float actualXpCur = 0, actualScaleCur = 0;
    float currentFocusRowScaleFac = 1.f;

    void setType(std::int32_t pButtonType);
    const PresetArray& GetPresetArray() const override;
    std::int32_t getImageNum() const { return 2 * buttonType + (buttonSelected ? 1 : 0); }
    void selectButton(bool pCursorOnThisRow, std::int32_t pFlagNumSelected);
    void deselectButton(bool pCursorOnThisRow, std::int32_t pFlagNumSelected);
    /// The flag row's layout across the visible view width.
    static float calcFlagXP(std::int32_t pBtnNumWithinRow, std::int32_t pSelectedNumWithinRow,
                            bool pRowFocused);
    float calcFlagScale(std::int32_t pBtnNumWithinRow, std::int32_t pSelectedNumWithinRow,
                        bool pRowFocused) const;
    /// How far right the flag row is drawn from the view's centre: a focused row grows to the
    /// right only, so its left end stays clear of the title shrunk into the top-left corner.
    static float flagRowShift(bool pRowFocused);
    bool isPointWithinHotspot(float pointXp, float pointYp) const;

  protected:
    void SetTransform() override;
};

}  // namespace sw
