#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class StartLightScript;

/// Runs the countdown at the start of a level and tells the controls when they may go: the bike
/// stays dead until all four lights show green.
class StartLightController final : public Behaviour {
  public:
    static StartLightController* Instance;
    static constexpr std::int32_t ARRAY_SIZE = 4;
    static constexpr const char* LIGHT_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/SingleStartLight";

    std::array<StartLightScript*, ARRAY_SIZE> startLights{};
    bool greenLightsOn = false;

    ~StartLightController() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

    bool areGreenLightsOn() const { return greenLightsOn; }

  private:
    bool m_isInstance = false;
};

}  // namespace sw
