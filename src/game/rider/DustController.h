#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class DustElementScript;

/// The dust under the wheels: a fixed pool of specks in the colours of the seven kinds of ground,
/// handed out as the bike accelerates, brakes, lands, jumps or tips a wheelie. When every speck is
/// in the air, further requests are quietly dropped.
class DustController final : public Behaviour {
  public:
    static DustController* Instance;
    static constexpr std::int32_t POOL_SIZE = 75;
    static constexpr std::int32_t IMAGES_PER_DUST_TYPE = 8;
    static constexpr const char* ELEMENT_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/DustElement";

    struct DUST_TYPES {
        enum : std::int32_t {
            DUST_GRASS = 0,
            DUST_SOIL = 1,
            DUST_SAND = 2,
            DUST_STONE = 3,
            DUST_BRICK = 4,
            DUST_SNOW = 5,
            DUST_ICE = 6
        };
    };
    struct DUST_ANIM_RANGES {
        enum : std::int32_t {
            SINGLE_FRAME = 0,
            FRAME_0_TO_7 = 1,
            FRAME_7_TO_0 = 2,
            FRAME_0_TO_3 = 3,
            FRAME_3_TO_0 = 4,
            FRAME_4_TO_7 = 5,
            FRAME_7_To_4 = 6
        };
    };
    /// The first image of each dust type in the shared strip, by dust type.
    static constexpr std::array<std::int32_t, 7> DUST_BASE_IMAGES{0, 8, 16, 32, 24, 48, 40};

    std::array<bool, POOL_SIZE> dustItemLive{};
    std::array<DustElementScript*, POOL_SIZE> DustItems{};

    ~DustController() override;
    void awake() override;
    void lateUpdate() override;

    void addDust(std::int32_t pDustType, std::int32_t pDustAnimRange, std::int32_t pDustAnimSingleFrame,
                 float pMapXPCtr, float pMapYPCtr, float pMapXpVarianceRange, float pStartXSpeedPerSec,
                 float pStartYSpeedPerSec, float pEndXSpeedPerSec, float pEndYSpeedPerSec,
                 std::int32_t pMinElementsToAdd, std::int32_t pMaxElementsToAdd, float pTimeToExistFor,
                 float pTimeVarianceRange);
    std::int32_t findFirstDisabledItem() const;

    /// The first and last image offsets (0..7) a range runs through.
    static void animRangeOffsets(std::int32_t pDustAnimRange, std::int32_t pSingleFrame, std::int32_t& first,
                                 std::int32_t& last);

  private:
    bool m_isInstance = false;
};

}  // namespace sw
