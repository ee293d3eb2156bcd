#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameObject;

/// Builds the scenery behind a level or the intro (the sky, its stars and two layers of clouds)
/// once it has been told a level number above 0, and keeps it for the rest of the scene.
class BackgroundControl final : public Behaviour {
  public:
    static constexpr std::int32_t TOTAL_STARS = 40;
    static constexpr std::int32_t TOTAL_LOW_CLOUDS = 4;
    static constexpr std::int32_t TOTAL_HIGH_CLOUDS = 8;

    static constexpr const char* SKY_TEMPLATE = "Prefabs/Background/Sky";
    static constexpr const char* STAR_TEMPLATE = "Prefabs/Background/SingleStar";
    static constexpr const char* LOW_CLOUD_TEMPLATE = "Prefabs/Background/LowCloud";
    static constexpr const char* HIGH_CLOUD_TEMPLATE = "Prefabs/Background/HighCloud";

    GameObject* Sky = nullptr;
    std::array<GameObject*, TOTAL_STARS> Stars{};
    std::array<GameObject*, TOTAL_LOW_CLOUDS> LowClouds{};
    std::array<GameObject*, TOTAL_HIGH_CLOUDS> HighClouds{};
    std::int32_t levelNumber = -1;
    bool allIsInstantiated = false;
    bool instanceForLiveGame = true;

    void awake() override;
    void start() override;
    void update() override;

    /// The level scene passes its level and true; the intro a theme 16..19 and false.
    void setLevelNumber(std::int32_t pLevel, bool pForGame);

  private:
    void instantiateAllWhenReady();
};

}  // namespace sw
