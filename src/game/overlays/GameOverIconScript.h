#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One icon of the game-over board: back to the intro, replay the level, or the highlight that
/// sits behind the selected one. It grows out of the centre below the board to its place, holds
/// there while the player chooses and shrinks back to the middle on leaving.
class GameOverIconScript final : public Behaviour {
  public:
    struct AVAILABLE_IMAGES {
        enum : std::int32_t { CANCEL_TO_INTRO = 0, REPLAY_CURRENT_LEVEL = 1, HIGHLIGHT = 2 };
    };
    /// The highlight shows this entry of its picture list.
    static constexpr std::int32_t HIGHLIGHT_FRAME = 4;
    static constexpr float YP_ICONS = -2.0f;
    static constexpr float XP_CANCEL = -2.5f;
    static constexpr float XP_REPLAY = 2.5f;
    static constexpr float APPEAR_TIME = 0.75f;
    static constexpr float DISAPPEAR_TIME = 0.25f;
    /// Off to the side, where the highlight waits while it is not wanted.
    static constexpr float OUT_OF_SIGHT_XP = -1000.0f;

    std::vector<const Sprite*> availableFrames;
    float startXp = 0, startYp = 0, midXp = 0, midYp = 0, endXp = 0, endYp = 0, currXp = 0, currYp = 0;
    float startScale = 0, midScale = 0, endScale = 0, currScale = 0;
    float startAlpha = 0, midAlpha = 0, endAlpha = 0, currAlpha = 0;
    bool appearing = false, awaitinginput = false, disappearing = false, disappearcomplete = false;
    float timeElapsedOnStage = 0;
    std::int32_t iconType = 0;
    bool elementOnScreen = false;
    std::int32_t currentIconSelection = 1;

    void awake() override;
    void update() override;

    void setIconType(std::int32_t pType);
    void activateIcon();
    void deactivateIcon();
    void startDisappearing();
    void setCurrentSelection(std::int32_t pSel);
    bool isPointWithinHotspot(float pointXp, float pointYp) const;
    void setRenderDetails();

    bool isAppearing() const { return elementOnScreen && appearing; }
    bool isAwaitingInput() const { return elementOnScreen && awaitinginput; }
    bool isDisappearing() const { return elementOnScreen && disappearing; }
    bool isDisappearComplete() const { return elementOnScreen && disappearcomplete; }
    bool isIconActivated() const { return elementOnScreen; }
    float getYp() const { return currYp; }

  private:
    const Sprite* frameFor() const;
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
