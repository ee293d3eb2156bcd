#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

class CapsuleCollider2D;
class SpriteRenderer;
struct Sprite;

/// One pooled creature: a spider's thread or body, a caterpillar, a bird or a penguin. It runs a
/// repeating cycle whose length and phase come from its map entry and the level clock, so a
/// creature that comes back into view is where the clock says, with only its short-term looks
/// (caterpillar steps, wing frame, eye glances) reset. Any vulnerable bike body that touches it
/// blows the bike up. Transform changes reach the drawing only when they differ from the last.
class MovingObjectScript final : public Behaviour {
  public:
    struct CREATURE_TYPES {
        enum : std::int32_t {
            SPIDERS_LINE = 0,
            SPIDER_BODY = 1,
            CATERPILLAR = 2,
            BIRD = 3,
            PENGUIN = 4,
            UNKNOWN = 5
        };
    };
    static constexpr std::int32_t NUM_CREATURE_TYPES = 6;
    struct SPIDERLINE_IMAGES {
        enum : std::int32_t { BASIC_LINE = 0 };
    };
    struct SPIDER_BODY_IMAGES {
        enum : std::int32_t {
            UP_EYES_CTR = 0,
            UP_EYES_LFT = 1,
            UP_EYES_RGT = 2,
            DOWN_EYES_CTR = 3,
            DOWN_EYES_LFT = 4,
            DOWN_EYES_RGT = 5
        };
    };
    struct CATERPILLAR_IMAGES {
        enum : std::int32_t { RT_FLAT = 0, RT_MID = 1, RT_UP = 2, LF_FLAT = 3, LF_MID = 4, LF_UP = 5 };
    };
    struct BIRD_IMAGES {
        enum : std::int32_t { FRAME_1 = 0, FRAME_2, FRAME_3, FRAME_4, FRAME_5, FRAME_6 };
    };
    struct PENGUIN_IMAGES {
        enum : std::int32_t {
            LEFT_FULL = 0,
            LEFT_APPEAR_2 = 1,
            LEFT_APPEAR_1 = 2,
            RIGHT_FULL = 3,
            RIGHT_DISAPPEAR_1 = 4,
            RIGHT_DISAPPEAR_2 = 5
        };
    };
    struct UNKNOWN_IMAGES {
        enum : std::int32_t { DONTKNOW = 0 };
    };

    static constexpr float CAPSULE_HORIZ = 1.0f;
    static constexpr float CAPSULE_VERT = -1.0f;
    static constexpr std::int32_t CAPSULE_DATA_STRIDE = 5;
    // One entry per image: direction, offset x, offset y, size x, size y. Only the first is used.
    static const std::array<float, 5> SPIDERLINE_CAPSULES;
    static const std::array<float, 30> SPIDER_BODY_CAPSULES;
    static const std::array<float, 30> CATERPILLAR_CAPSULES;
    static const std::array<float, 30> BIRD_CAPSULES;
    static const std::array<float, 30> PENGUIN_CAPSULES;
    static const std::array<float, 5> UNKNOWN_CAPSULES;

    static constexpr std::int32_t RANGE_IDX_X_MIN = 0;
    static constexpr std::int32_t RANGE_IDX_X_MAX = 1;
    static constexpr std::int32_t RANGE_IDX_Y_MIN = 2;
    static constexpr std::int32_t RANGE_IDX_Y_MAX = 3;
    static constexpr std::array<float, 4> MOVE_RANGE_FROM_BASEPOS = {0.0f, 0.0f, -1.0f, 1.5f};
    static constexpr std::array<std::int32_t, NUM_CREATURE_TYPES> SORT_ORDER = {0, 1, 0, 0, 0, 0};
    static constexpr float BIRD_FLAP_TIME_PER_FRAME = 0.1f;
    /// A spider's thread reaches this far above the spider's base, however far the body drops.
    static constexpr float SPIDER_THREAD_TOP_ABOVE_BASE = 2.5f;
    static constexpr float PENGUIN_HIDDEN_X_OFFSET = 1000.0f;

    std::vector<const Sprite*> SpiderLine_Frames, SpiderBody_Frames, Caterpillar_Frames, Bird_Frames,
        Penguin_Frames, Unknown_Frames;
    std::int32_t creatureType = -1;
    std::int32_t currentImageForType = 0;
    float mapXpCurrent = 0, mapYpCurrent = 0;
    float xScaleCurrent = 1, yScaleCurrent = 1, rotationCurrent = 0;
    float mapXpMaster = 0, mapYpMaster = 0;
    float mapXpRangeMin = 0, mapXpRangeMax = 0, mapXpRangeCtr = 0, mapYpRangeMin = 0, mapYpRangeMax = 0,
          mapYpRangeCtr = 0;
    float curColorR = 1, curColorG = 1, curColorB = 1, curColorA = 1;
    float prevColorR = -1, prevColorG = -1, prevColorB = -1, prevColorA = -1;
    float mapXpPrevFrame = -1000, mapYpPrevFrame = -1000, xScalePrevFrame = 0, yScalePrevFrame = 0,
          rotationPrevFrame = 10000;
    std::int32_t levelNum = 0, indexInMap = 0;
    float timeInCycleCurrent = 0, startTimeOffset = 0, cycleTimeTotal = 0, timeSinceLevelStarted = 0;
    float timeTillRandomAnimChange = 0, maxTimeTillRandomAnimChange = 3;
    float caterpillerPrevFractionOfSecond = 0;
    float birdFlapTimeCur = 0;
    float birdCentreXP = 0;
    bool flipXScale = false;
    std::int32_t prevCaterpillarFrame = -1;
    bool prevBirdFlip = false;
    std::int32_t prevPenguinStage = -1, curPenguinStage = -1;
    /// Vulnerable bike bodies that have touched this creature since it was last enabled.
    std::int32_t bikeContacts = 0;

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    void enableCreature(std::int32_t pType, std::int32_t pLevelNum, std::int32_t pIndexInMap, float pMapXp,
                        float pMapYp, float pCycleTimeTotal, float pStartTimeInMap,
                        float pTimeSinceLevelStarted);
    void disableCreature();
    /// The pool's way of switching a fresh creature off.
    void DisableItem() { disableCreature(); }
    bool isCreatureAssigned() const { return creatureType >= 0; }
    void receiveTimerCount(float pTimeSinceLevelStarted);
    void setCapsule();
    void SetCapsuleToKnown(float pDir, float pOffX, float pOffY, float pSizeX, float pSizeY);
    void SetRenderDetails();

    /// One frame of the creature's motion and sounds (then it draws).
    void animate();

    std::int32_t getCreatureType() const { return creatureType; }
    std::int32_t getCreatureImageNum() const { return currentImageForType; }
    float getMapXpMin() const { return mapXpRangeMin; }
    float getMapXpCurrent() const { return mapXpCurrent; }
    float getMapXpMax() const { return mapXpRangeMax; }
    float getMapYpMin() const { return mapYpRangeMin; }
    float getMapYpCurrent() const { return mapYpCurrent; }
    float getMapYpMax() const { return mapYpRangeMax; }
    std::int32_t getIndexInMap() const { return indexInMap; }

    /// How far through its cycle the creature is, 0..1.
    float cycleFraction() const;
    /// The sprite array of a creature type (the unknown one for anything else).
    const std::vector<const Sprite*>& framesForType(std::int32_t pType) const;

  private:
    bool onScreen() const;
    void playIfHeard(std::int32_t pSound) const;
    float spiderBodyY(float f);
    void animateSpiderLine(float f);
    void animateSpiderBody(float f);
    void animateCaterpillar(float f);
    void animateBird(float f);
    void animatePenguin(float f);

    SpriteRenderer* m_renderer = nullptr;
    CapsuleCollider2D* m_capsule = nullptr;
    bool m_silent = false;
};

}  // namespace sw
