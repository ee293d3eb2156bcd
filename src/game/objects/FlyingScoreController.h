#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class FlyingScoreScript;

/// Keeps the level's pool of flying labels. Launching a points label is also what adds its
/// points to the score, so a full pool loses the picture but never the points.
class FlyingScoreController final : public Behaviour {
  public:
    static FlyingScoreController* Instance;
    static constexpr std::int32_t POOL_SIZE = 30;
    static constexpr const char* LABEL_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/FlyingScoreElement";

    std::array<bool, POOL_SIZE> scoreItemLive{};
    std::array<FlyingScoreScript*, POOL_SIZE> ScoreItems{};

    ~FlyingScoreController() override;
    void awake() override;
    void lateUpdate() override;

    void addScore(std::int32_t pScoreType, float pMapXPStart, float pMapYPStart, float pTimeToExistFor,
                  float pTimeVarianceRange);

  private:
    bool m_isInstance = false;
};

}  // namespace sw
