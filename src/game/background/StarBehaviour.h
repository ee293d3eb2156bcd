#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;

/// One star of the night sky. In a level the stars wait a screen above the view and slide into
/// it as the camera climbs between the level's fade points; in the intro they are always shown.
class StarBehaviour final : public Behaviour {
  public:
    /// Filled in by the template.
    std::vector<const Sprite*> StarAvailableFrames;
    float StarWidth = 0;
    float StarHeight = 0;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    float ScreenEdgeL = 0;
    float ScreenEdgeR = 0;
    float ScreenEdgeB = 0;
    float ScreenEdgeT = 0;
    float unshiftedYP = 0;
    std::int32_t levelNumber = 0;
    bool onLiveGame = true;

    void start() override;
    void update() override;

    void setLevelNumber(std::int32_t pLevelNumber, bool pForLiveGame);
    void SetNewPosition(float x, float yBeforeCameraTransform, float z);
    /// Kept for the scenery's common shape; a star measures itself when it starts.
    void MeasureStarAndScreen() {}

    /// How many screens above its place a star is drawn at map proportion p: 1 up to L, 0 beyond
    /// H, sliding in between.
    static float raiseForProportion(float p, float L, float H);
};

}  // namespace sw
