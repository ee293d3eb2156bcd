#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// The tall sky picture behind a level: stretched so the screen shows about a third of it, it
/// slides down as the camera climbs between the level's two fade points, so the view moves from
/// the day at the picture's foot to the night at its top. The intro's pictures stay put.
class SkyScaler final : public Behaviour {
  public:
    static constexpr std::int32_t TOTAL_SKY_VARIANTS_FOR_INGAME = 16;
    static constexpr std::int32_t TOTAL_SKY_VARIANTS_FOR_INTRO = 8;
    /// The share of the sky's height the screen shows.
    static constexpr float SCREEN_SHARE_OF_SKY = 0.34375f;
    /// The sky's centre above (lowest) or below (highest) the camera, as a share of its height:
    /// the screen's bottom edge meets the sky's at the lowest place, its top edge at the highest.
    static constexpr float SKY_CENTRE_OFFSET_SHARE = 0.328125f;

    /// In-game strips first, the intro's from index 16 (filled in by the template).
    std::vector<const Sprite*> SkyAvailableFrames;
    float YPosForLowestMapPosition = 0;
    float YPosForHighestMapPosition = 0;
    std::int32_t levelNumber = 0;
    std::int32_t stripNumber = 0;

    void start() override;
    void update() override;

    void setStripNumber(std::int32_t pLevel, bool forPlay);
    void Resize();
    void SetNewPosition(float x, float yBeforeCameraTransform, float z);

    /// The strip a level shows: levels from 15 wrap round to the first strips; the intro keeps
    /// to its own eight.
    static std::int32_t stripForLevel(std::int32_t pLevel, bool forPlay);
    /// The sky's camera-relative height at map proportion p between the fade points L and H.
    float heightForProportion(float p, float L, float H) const;

  private:
    SpriteRenderer* renderer() const;
    /// The view height the sky was last sized for: a resized window or a switch to fullscreen
    /// sizes it again, so no bare strip shows under it.
    float m_sizedForHeight = -1.f;
};

}  // namespace sw
