#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

/// The flag at the end of the level: it stands on the top ground line at the level-end x. It only
/// marks the spot; the bike frame notices by itself when it gets there.
class FinishFlagScript final : public Behaviour {
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/InGameObjects/SingleObjects/FinishFlag";
    static constexpr const char* TAG = "FinishFlagTag";
    static constexpr const char* SPRITE_ID = "flag/finish";

    /// The flag's width and height in map units.
    static constexpr float FLAG_SIZE_IN_GRID_UNITS = 3.0f;

    std::int32_t levelNumber = 1;

    void start() override;
    // Starts after the level scene's bootstrap (LevelInitializer, 100) has handed out the level
    // number, so that the placement at start is for this level and not the default one.
    int executionOrder() const override { return 110; }

    void setLevelNumber(std::int32_t pLevel);
    void recalcPositions();

    /// The template: the flag picture on the objects' layer, tagged for the level controller.
    static void registerTemplate();
};

}  // namespace sw
