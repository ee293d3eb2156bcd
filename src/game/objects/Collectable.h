#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;
class CircleCollider2D;

/// One pooled item floating over the track: a bike part, fruit, gem, clock, battery, stop sign,
/// bomb or the level's trophy. It spins, gems flicker and glint, the trophy hides until a gem is
/// collected and then shows the grade the gems have earned. The first touch of the bike gives the
/// item's points and effect once; the controller then retires it and hands its type to the bike.
class Collectable final : public Behaviour {
  public:
    struct ITEM_TYPE {
        enum : std::int32_t {
            COLLECT_BIKE_FRAME_0 = 0,
            COLLECT_BIKE_FRAME_1 = 1,
            COLLECT_BIKE_FRAME_2 = 2,
            COLLECT_BIKE_FRAME_3 = 3,
            COLLECT_BIKE_SPRING_0 = 4,
            COLLECT_BIKE_SPRING_1 = 5,
            COLLECT_BIKE_SPRING_2 = 6,
            COLLECT_BIKE_SPRING_3 = 7,
            COLLECT_BIKE_SHOCK_0 = 8,
            COLLECT_BIKE_SHOCK_1 = 9,
            COLLECT_BIKE_SHOCK_2 = 10,
            COLLECT_BIKE_SHOCK_3 = 11,
            COLLECT_BIKE_WHEEL_0 = 12,
            COLLECT_BIKE_WHEEL_1 = 13,
            COLLECT_BIKE_WHEEL_2 = 14,
            COLLECT_BIKE_WHEEL_3 = 15,
            COLLECT_BOMB = 16,
            COLLECT_STOP = 17,
            COLLECT_GEM_01 = 18,
            COLLECT_GEM_02 = 19,
            COLLECT_GEM_03 = 20,
            COLLECT_GEM_04 = 21,
            COLLECT_GEM_05 = 22,
            COLLECT_GEM_06 = 23,
            COLLECT_GEM_07 = 24,
            COLLECT_GEM_08 = 25,
            COLLECT_APPLE = 26,
            COLLECT_CHERRY = 27,
            COLLECT_STRAWBERRY = 28,
            COLLECT_BANANA = 29,
            COLLECT_ORANGE = 30,
            COLLECT_LEMON = 31,
            COLLECT_GRAPES = 32,
            COLLECT_PEAR = 33,
            COLLECT_RASPBERRY = 34,
            COLLECT_PINEAPPLE = 35,
            COLLECT_BATTERY = 36,
            COLLECT_CLOCK = 37,
            GOLD_TROPHY = 38,
            SILVER_TROPHY = 39,
            BRONZE_TROPHY = 40,
            UNDETERMINED_TROPHY = 41,
        };
    };

    static constexpr float SCORE_TIME_TOTAL = 3.0f;
    static constexpr std::int32_t MAX_COLLECTABLE_ITEMTYPE = 40;
    static constexpr std::size_t TYPE_COUNT = MAX_COLLECTABLE_ITEMTYPE + 1;
    static const std::array<float, TYPE_COUNT> COLLIDER_RADIUS;
    static const std::array<float, TYPE_COUNT> COLLECTABLE_SCALE;
    static const std::array<float, TYPE_COUNT> ROTATION_DEGREES_PER_SECOND;
    /// The flying-score image each type shows when picked up (its points go to the score).
    static const std::array<std::int32_t, TYPE_COUNT> COLLECTABLE_SCORE;

    /// One picture per item type, indexed by type; filled by the template.
    std::vector<const Sprite*> CollectableAvailableFrames;
    float itemMapX = 0, itemMapY = 0;
    std::int32_t itemType = 0;
    std::int32_t itemIndexInMapData = -1;
    float rotatePerSec = 0;
    float currentRotation = 0;
    bool collisionTriggered = false;
    float timeBetweenGemAnim = 0.1f, timeTillGemAnim = 0.1f;
    float timeBetweenGemSparkle = 0.15f, timeTillGemSparkle = 0.15f;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    void ActivateItem(float pMapX, float pMapY, std::int32_t pItemType, std::int32_t pIndexInMap);
    void DisableItem();
    void SetNewPosition(float x, float y);
    void setCollectableImage(std::int32_t pCollectableType);

    float getYP() const { return itemMapY; }
    std::int32_t getIndexInMap() const { return itemIndexInMapData; }
    std::int32_t getCollectableType() const { return itemType; }
    bool isTriggerSet() const { return collisionTriggered; }
    /// The item's picture, on a child object that carries the spin.
    SpriteRenderer* picture() const { return m_renderer; }

    static bool isTrophy(std::int32_t pType) {
        return pType >= ITEM_TYPE::GOLD_TROPHY && pType <= ITEM_TYPE::BRONZE_TROPHY;
    }
    static bool isGem(std::int32_t pType) {
        return pType >= ITEM_TYPE::COLLECT_GEM_01 && pType <= ITEM_TYPE::COLLECT_GEM_08;
    }
    /// The trophy a count of collected gems has earned (bronze for one, up to gold for three).
    static std::int32_t trophyForGems(std::int32_t pGems);
    /// The sparkle star a fruit bursts into; -1 asks for cycling random stars.
    static std::int32_t fruitStarImage(std::int32_t pType);
    /// The fruit sound for a draw k of 0..4: the first sound takes two of the five draws.
    static std::int32_t fruitSoundForDraw(std::int32_t k);

    /// How many gems the ride has collected so far, which the trophies show (and hide by); unset,
    /// the level controller's count. A side simulation of the level puts its own count here.
    static std::function<std::int32_t()> gemsCollectedSource;

    /// The template path the pool loads its items from.
    static constexpr const char* TEMPLATE_PATH = "Prefabs/InGameObjects/ArrayObjects/Collectable";
    /// The item template: a picture on the objects' layer and a trigger circle that only the
    /// bike's bodies can reach (never its wheels).
    static void registerTemplate();

  private:
    void applyPickUpEffect(float x, float y);
    void animateGem();
    void sparkleNow();
    void spinPicture();
    SpriteRenderer* m_renderer = nullptr;
    CircleCollider2D* m_collider = nullptr;
};

}  // namespace sw
