/*
 * Runs one pooled item from its placing on the track until the bike touches it. ActivateItem sets
 * the type, position, picture, radius and spin from tables indexed by item type; update then turns
 * the picture, flickers gems, and hides or grades a trophy by the gem count. The first trigger
 * touch sets collisionTriggered, launches the flying score and runs the type's effect. The
 * controller reads that same flag to retire the item and pass its type to the bike. Gems and
 * trophies change itemType while they live, so code must read its current value rather than the
 * one they were activated with.
 */
#include "game/objects/Collectable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"

namespace sw {

namespace {
using T = Collectable::ITEM_TYPE;
using Scores = FlyingScoreScript::AVAILABLE_SCORES;
using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;
using Stars = SparkleScript::SPARKLE_FRAMES;

// Indexed by item type 0..40: parts (frame, spring, shock, wheel grades), bomb, stop, eight gems,
// ten fruit, battery, clock, gold, silver and bronze trophy.
// clang-format off
constexpr std::array<float, Collectable::TYPE_COUNT> RADIUS = {
    0.83f, 0.83f, 0.83f, 0.83f,  0.61f, 0.61f, 0.61f, 0.61f,  0.61f, 0.61f, 0.61f, 0.61f,
    0.61f, 0.61f, 0.61f, 0.61f,  0.61f, 0.61f,
    0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f,
    0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f, 0.61f,
    0.61f, 0.61f,  0.9f, 0.75f, 0.7f};
// An entry left out of one of these tables still compiles and leaves a zero at the end, which here
// would shrink the last type to nothing. The eight gem entries have to stay equal: animateGem
// keeps moving an item between those types, so a differing value would make the gem jump in size.
constexpr std::array<float, Collectable::TYPE_COUNT> SCALE = {
    0.8f, 0.85f, 0.9f, 1.0f,  0.7f, 0.8f, 0.9f, 1.0f,  0.7f, 0.8f, 0.9f, 1.0f,
    0.8f, 0.7f, 0.9f, 1.0f,  1.0f, 1.0f,
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    1.0f, 1.5f,  1.5f, 1.0f, 0.5f};
constexpr std::array<float, Collectable::TYPE_COUNT> SPIN = {
    70, 80, 90, 100,  105, 115, 125, 135,  110, 120, 130, 140,
    30, 40, 50, 60,  0, 0,
    145, 145, 145, 145, 145, 145, 145, 145,
    100, 110, 120, 130, 140, 150, 160, 170, 180, 190,
    270, 0,  180, 180, 180};
// The touch passes this entry to flyingImage as the image to show. The gem entries share one
// value, so it doesn't matter which gem type animateGem drew last before the touch.
constexpr std::array<std::int32_t, Collectable::TYPE_COUNT> SCORE = {
    Scores::SCORE_10, Scores::SCORE_20, Scores::SCORE_50, Scores::SCORE_100,
    Scores::SCORE_10, Scores::SCORE_20, Scores::SCORE_25, Scores::SCORE_50,
    Scores::SCORE_10, Scores::SCORE_20, Scores::SCORE_25, Scores::SCORE_50,
    Scores::SCORE_10, Scores::SCORE_50, Scores::SCORE_100, Scores::SCORE_250,
    Scores::SCORE_10, Scores::SCORE_25,
    Scores::SCORE_1000, Scores::SCORE_1000, Scores::SCORE_1000, Scores::SCORE_1000,
    Scores::SCORE_1000, Scores::SCORE_1000, Scores::SCORE_1000, Scores::SCORE_1000,
    Scores::SCORE_10, Scores::SCORE_100, Scores::SCORE_20, Scores::SCORE_25, Scores::SCORE_10,
    Scores::SCORE_20, Scores::SCORE_25, Scores::SCORE_10, Scores::SCORE_50, Scores::SCORE_25,
    Scores::SCORE_200, Scores::SCORE_250,
    Scores::SCORE_10000, Scores::SCORE_5000, Scores::SCORE_2500};

// The sprite of each item type in collectables.svg.
const char* const SPRITE_NAMES[Collectable::TYPE_COUNT] = {
    "frame_0", "frame_1", "frame_2", "frame_3", "spring_0", "spring_1", "spring_2", "spring_3",
    "shock_0", "shock_1", "shock_2", "shock_3", "wheel_0", "wheel_1", "wheel_2", "wheel_3",
    "bomb", "stop",
    "gem_01", "gem_02", "gem_03", "gem_04", "gem_05", "gem_06", "gem_07", "gem_08",
    "apple", "cherry", "strawberry", "banana", "orange", "lemon", "grapes", "pear", "raspberry",
    "pineapple", "battery", "clock", "trophy_gold", "trophy_silver", "trophy_bronze"};
// clang-format on

// Wheel grades are worth, in order of the item types, 1, 0, 2 and 3: the second wheel is the
// plainest, so it ranks below the first when deciding between the upgrade and downgrade sounds.
constexpr std::int32_t WHEEL_RANK[4] = {1, 0, 2, 3};

// Far enough left that a hidden trophy is out of every view, and a marker that it already is.
constexpr float TROPHY_HIDE_SHIFT = 500.0f;
// A trophy at x = 20 is moved to 20 - 500 = -480, which is below this limit, so the next
// SetNewPosition leaves it there. Without the limit, update would push it another 500 units left
// each frame.
constexpr float TROPHY_HIDDEN_BELOW_X = -100.0f;

// A count source, when set, wins over the level controller. With neither present the answer is 0,
// which keeps trophies hidden.
std::int32_t gemsCollected() {
    if (Collectable::gemsCollectedSource) return Collectable::gemsCollectedSource();
    return GameControl::Instance ? GameControl::Instance->totalGemsCollected : 0;
}

// Like the helpers below, this does nothing when its singleton is missing, so an item can be
// picked up in a scene that has no sound, bike or sparkles.
void playSound(std::int32_t id, float pitch) {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->PlayOneShotSound(id, pitch);
}

void flyingImage(std::int32_t image, float x, float y) {
    if (FlyingScoreController* f = FlyingScoreController::Instance)
        f->addScore(image, x, y, Collectable::SCORE_TIME_TOTAL, 0.5f);
}

void addFuseTime(float secs) {
    if (BikeMaster* b = BikeMaster::Instance) b->addTimeToFuse(secs);
}

// Serves more than fruit: worth is 1 for the bomb, 2 for the stop sign, 3 for fruit and 5 for
// gems, the battery and the clock. A star of -1 asks for cycling stars instead of one fixed
// picture.
void fruitSparkles(std::int32_t worth, std::int32_t star, float x, float y) {
    if (SparkleController* s = SparkleController::Instance)
        s->addSparklesForFruitCollected(worth, star, x, y);
}

void componentSparkles(std::int32_t worth, float x, float y) {
    if (SparkleController* s = SparkleController::Instance) s->addSparklesForComponentCollected(worth, x, y);
}

// A part lower than the one fitted is a downgrade; an equal or better one an upgrade. Without a
// bike nothing is fitted, so every part counts as an upgrade.
void partSound(std::int32_t worth, std::int32_t fitted) {
    playSound(worth < fitted ? Sounds::DOWNGRADE_COLLECT : Sounds::UPGRADE_COLLECT, 1.0f);
}
}  // namespace

// These four are copied from constexpr tables, so they are filled at compile time and can be read
// by other files' static initialisers.
const std::array<float, Collectable::TYPE_COUNT> Collectable::COLLIDER_RADIUS = RADIUS;
const std::array<float, Collectable::TYPE_COUNT> Collectable::COLLECTABLE_SCALE = SCALE;
const std::array<float, Collectable::TYPE_COUNT> Collectable::ROTATION_DEGREES_PER_SECOND = SPIN;
const std::array<std::int32_t, Collectable::TYPE_COUNT> Collectable::COLLECTABLE_SCORE = SCORE;

// Starts empty, and gemsCollected tests for that before calling it. All items share this one
// function, so whoever sets it must reset it before anything it captures is destroyed.
std::function<std::int32_t()> Collectable::gemsCollectedSource;

// A count of 0 or less also yields bronze; update avoids showing that for 0 by hiding the trophy
// before it asks for a grade.
std::int32_t Collectable::trophyForGems(std::int32_t pGems) {
    if (pGems >= 3) return T::GOLD_TROPHY;
    return pGems == 2 ? T::SILVER_TROPHY : T::BRONZE_TROPHY;
}

// The result is passed on as the star argument of fruitSparkles. Several fruits share a star, for
// example banana and lemon both give 3.
std::int32_t Collectable::fruitStarImage(std::int32_t pType) {
    switch (pType) {
        case T::COLLECT_APPLE:
            return 0;
        case T::COLLECT_STRAWBERRY:
            return 1;
        case T::COLLECT_BANANA:
            return 3;
        case T::COLLECT_ORANGE:
            return 2;
        case T::COLLECT_LEMON:
            return 3;
        case T::COLLECT_GRAPES:
            return 5;
        case T::COLLECT_RASPBERRY:
            return 1;
        case T::COLLECT_PINEAPPLE:
            return 2;
        default:
            return -1;  // the cherry, the pear and anything else: cycling stars
    }
}

// Draws 0 and 3 both give FRUIT_COLLECT_1. The clamp keeps the table access in bounds for other
// arguments, so 7 reads the last entry.
std::int32_t Collectable::fruitSoundForDraw(std::int32_t k) {
    constexpr std::int32_t SOUNDS[5] = {Sounds::FRUIT_COLLECT_1, Sounds::FRUIT_COLLECT_2,
                                        Sounds::FRUIT_COLLECT_3, Sounds::FRUIT_COLLECT_1,
                                        Sounds::FRUIT_COLLECT_5};
    return SOUNDS[std::clamp(k, 0, 4)];
}

// The renderer sits on the child object that the template creates, hence the search through
// children; the circle is on the item itself. Both pointers are tested before use elsewhere.
void Collectable::awake() {
    m_renderer = gameObject().getComponentInChildren<SpriteRenderer>();
    m_collider = gameObject().getComponent<CircleCollider2D>();
}

void Collectable::start() {
    collisionTriggered = false;
}

// Prepares a pooled object for its next map entry, so everything a former use may have changed has
// to be reset here. A type beyond the tables is clamped: UNDETERMINED_TROPHY, 41, becomes 40,
// which is a trophy, and update then replaces it with the grade earned.
void Collectable::ActivateItem(float pMapX, float pMapY, std::int32_t pItemType, std::int32_t pIndexInMap) {
    const std::int32_t type = std::clamp(pItemType, 0, MAX_COLLECTABLE_ITEMTYPE);
    itemMapX = pMapX;
    itemMapY = pMapY;
    itemType = type;
    itemIndexInMapData = pIndexInMap;
    collisionTriggered = false;

    // itemType must already be set at this point, because SetNewPosition decides from it whether
    // to hide a trophy.
    SetNewPosition(pMapX, pMapY);
    setCollectableImage(type);

    const std::size_t t = static_cast<std::size_t>(type);
    if (m_collider) m_collider->setRadius(COLLIDER_RADIUS[t]);
    rotatePerSec = ROTATION_DEGREES_PER_SECOND[t];
    // About half of the items turn the other way, so neighbours of one type don't spin in step.
    if (Random::value() > 0.5f) rotatePerSec = -rotatePerSec;
    currentRotation = 0;
    spinPicture();

    // Pooled objects keep their old timers, so both are restarted; a gem first changes its picture
    // after 0.1 seconds and first glints after 0.15.
    timeBetweenGemAnim = timeTillGemAnim = 0.1f;
    timeBetweenGemSparkle = timeTillGemSparkle = 0.15f;
    gameObject().setActive(true);
}

// Leaves collisionTriggered, itemType and the map index as they were until the next ActivateItem.
// The caller must also clear its own live flag for the slot, or the controller goes on treating
// the item as live.
void Collectable::DisableItem() {
    gameObject().setActive(false);
}

// Moves the object without touching itemMapX and itemMapY, so those keep the item's map position.
// Hiding a trophy is just a shift to the left, and it comes back when the controller passes the
// map position again with the gem count above zero. The z of the object is kept.
void Collectable::SetNewPosition(float x, float y) {
    if (isTrophy(itemType) && x > TROPHY_HIDDEN_BELOW_X && gemsCollected() == 0) x -= TROPHY_HIDE_SHIFT;
    const Vec3 p = transform().position();
    transform().setPosition({x, y, p.z});
}

// Changes the item's type as well as its picture and scale, so score and effect follow what is
// shown. A type without a slot in CollectableAvailableFrames changes nothing at all.
void Collectable::setCollectableImage(std::int32_t pCollectableType) {
    if (pCollectableType < 0 ||
        pCollectableType >= static_cast<std::int32_t>(CollectableAvailableFrames.size()))
        return;
    const std::size_t t = static_cast<std::size_t>(pCollectableType);
    if (m_renderer) m_renderer->sprite = CollectableAvailableFrames[t];
    itemType = pCollectableType;
    transform().setLocalScale({COLLECTABLE_SCALE[t], COLLECTABLE_SCALE[t], 1.0f});
}

void Collectable::update() {
    const float dt = Time::deltaTime();
    currentRotation += rotatePerSec * dt;
    // One correction per frame is enough while a step stays below a full turn; at 270 degrees per
    // second that holds for frames shorter than 1.33 seconds. For example 358 + 4.5 becomes 2.5,
    // and -3 becomes 357.
    if (currentRotation > 360.0f) currentRotation -= 360.0f;
    if (currentRotation < 0.0f) currentRotation += 360.0f;
    spinPicture();

    const bool gem = isGem(itemType);
    const bool trophy = isTrophy(itemType);
    if (!gem && !trophy) return;
    if (gem) animateGem();

    timeTillGemSparkle -= dt;
    if (timeTillGemSparkle <= 0.0f) {
        // The wait varies by a quarter either way, 0.1125 to 0.1875 seconds for the base of 0.15,
        // so that items activated together don't keep glinting together.
        timeTillGemSparkle = timeBetweenGemSparkle + Random::range(-0.25f, 0.25f) * timeBetweenGemSparkle;
        sparkleNow();
    }

    if (!trophy) return;
    const Vec3 p = transform().position();
    const std::int32_t gems = gemsCollected();
    if (gems == 0) {
        // Passes the current position back in, so a trophy still in view is shifted away and one
        // already shifted stays put.
        SetNewPosition(p.x, p.y);
        return;
    }
    // Runs each frame, so the trophy changes grade as soon as the count does: at 2 gems it turns
    // silver, and a touch then scores as silver.
    setCollectableImage(trophyForGems(gems));
}

// Only the picture turns: a circle looks the same at any angle, and a trigger that stays put
// costs the physics nothing while the item spins.
void Collectable::spinPicture() {
    if (m_renderer) m_renderer->gameObject().transform().setLocalRotation(currentRotation);
}

void Collectable::animateGem() {
    timeTillGemAnim -= Time::deltaTime();
    if (timeTillGemAnim > 0.0f) return;
    timeTillGemAnim = timeBetweenGemAnim;
    // Flooring a draw from 18 to 25.99 gives 18 to 25, exactly the gem types. The new itemType
    // therefore still passes isGem, and the item goes on being animated and counted as a gem.
    setCollectableImage(static_cast<std::int32_t>(std::floor(Random::range(18.0f, 25.99f))));
}

void Collectable::sparkleNow() {
    if (SparkleController* s = SparkleController::Instance) {
        const Vec3 p = transform().position();
        s->addSparkleForPreCollectedGem(p.x, p.y);
    }
}

void Collectable::onTriggerEnter(Collider2D&) {
    // The physics layers let only the bike's bodies reach an item, so any touch is the bike's;
    // a second body touching in the same step, or a later touch, finds the item already taken.
    if (collisionTriggered) return;
    const Vec3 p = transform().position();
    Log::info("A trigger was hit");
    // Set before the effects run, so a touch arriving while they are in progress is ignored. The
    // item stays active until the controller sees the flag in harvestAndPlace.
    collisionTriggered = true;
    flyingImage(
        COLLECTABLE_SCORE[static_cast<std::size_t>(std::clamp(itemType, 0, MAX_COLLECTABLE_ITEMTYPE))], p.x,
        p.y);
    applyPickUpEffect(p.x, p.y);
}

// Gives the immediate effects: sound, sparkles, fuse time, explosion, stop or boost. A bike part
// is only announced here; the controller hands its type to the bike later, from harvestAndPlace.
void Collectable::applyPickUpEffect(float x, float y) {
    const BikeMaster* bike = BikeMaster::Instance;
    const std::int32_t type = itemType;
    if (type >= T::COLLECT_BIKE_FRAME_0 && type <= T::COLLECT_BIKE_FRAME_3) {
        const std::int32_t i = type - T::COLLECT_BIKE_FRAME_0;
        // Grade 1 against a fitted grade 2 plays the downgrade sound, and 2 against 2 the upgrade
        // sound. The -1 used without a bike is below grade 0, so no part can rank under it.
        partSound(i, bike ? bike->CurrentFrameType : -1);
        if (SparkleController* s = SparkleController::Instance) s->addSparklesForFrameCollected(i, x, y);
    } else if (type >= T::COLLECT_BIKE_SPRING_0 && type <= T::COLLECT_BIKE_SPRING_3) {
        const std::int32_t i = type - T::COLLECT_BIKE_SPRING_0;
        partSound(i, bike ? bike->CurrentSpringType : -1);
        componentSparkles(i, x, y);
    } else if (type >= T::COLLECT_BIKE_SHOCK_0 && type <= T::COLLECT_BIKE_SHOCK_3) {
        const std::int32_t i = type - T::COLLECT_BIKE_SHOCK_0;
        partSound(i, bike ? bike->CurrentShockType : -1);
        componentSparkles(i, x, y);
    } else if (type >= T::COLLECT_BIKE_WHEEL_0 && type <= T::COLLECT_BIKE_WHEEL_3) {
        // The second wheel type, 13, gives index 1 and rank 0, so with a CurrentWheelType of 1 it
        // sounds as a downgrade. The same rank also sets the strength passed to the sparkles.
        const std::int32_t r = WHEEL_RANK[type - T::COLLECT_BIKE_WHEEL_0];
        partSound(r, bike ? bike->CurrentWheelType : -1);
        componentSparkles(r, x, y);
    } else if (type == T::COLLECT_BOMB) {
        fruitSparkles(1, Stars::BOMB, x, y);
        if (BikeMaster* b = BikeMaster::Instance)
            b->notifyShouldBeExploding(BikeMaster::EXPLOSION_CAUSE::BOMB);
    } else if (type == T::COLLECT_STOP) {
        playSound(Sounds::STOP_COLLECT, 1.0f);
        // The stop is entered in the bike's timeline under the current frame number, then the
        // frame and the two wheels are stopped one by one, as each is a separate object that may
        // be absent.
        if (BikeMaster* b = BikeMaster::Instance) b->timeline.add(Time::frameCount(), BikeTimeline::STOP);
        if (Frame* f = Frame::Instance) f->stopMoving();
        if (WheelFront* w = WheelFront::Instance) w->stopMoving();
        if (WheelRear* w = WheelRear::Instance) w->stopMoving();
        fruitSparkles(2, Stars::STOP_SIGN, x, y);
    } else if (isGem(type)) {
        // Read before gemCollected is called below, so the level controller's count doesn't yet
        // include this gem: a count of 0 picks the first sound, 1 the second, and 2 or more the
        // third.
        const std::int32_t before = gemsCollected();
        playSound(before <= 0   ? Sounds::GEM_COLLECT_1
                  : before == 1 ? Sounds::GEM_COLLECT_2
                                : Sounds::GEM_COLLECT_3,
                  1.0f);
        fruitSparkles(5, -1, x, y);
        flyingImage(Scores::TIME_5_SECS, x, y);
        addFuseTime(5.0f);
        if (GameControl* gc = GameControl::Instance) gc->gemCollected();
    } else if (type == T::COLLECT_CHERRY) {
        // The cherry, 27, lies inside the 26 to 35 range of the next branch, so it has to be
        // tested first to get its own sound.
        playSound(Sounds::CHERRY_COLLECT, Random::range(0.8f, 1.2f));
        flyingImage(Scores::TIME_2_SECS, x, y);
        fruitSparkles(3, -1, x, y);
        addFuseTime(5.0f);
    } else if (type >= T::COLLECT_APPLE && type <= T::COLLECT_PINEAPPLE) {
        // Flooring a draw from 0 to 4.99 gives 0 to 4, the five entries of the sound table. The
        // pitch is drawn separately, so repeats of one sound still differ.
        const auto k = static_cast<std::int32_t>(std::floor(Random::range(0.0f, 4.99f)));
        const std::int32_t sound = fruitSoundForDraw(k);
        playSound(sound, Random::range(0.8f, 1.2f));
        flyingImage(Scores::TIME_2_SECS, x, y);
        fruitSparkles(3, fruitStarImage(type), x, y);
        addFuseTime(2.0f);
    } else if (type == T::COLLECT_BATTERY) {
        playSound(Sounds::BATTERY_COLLECTED, 1.0f);
        fruitSparkles(5, Stars::BATTERY, x, y);
        if (Frame* f = Frame::Instance) f->speedBoostBatteryCollected();
    } else if (type == T::COLLECT_CLOCK) {
        playSound(Sounds::CLOCK_COLLECT, 1.0f);
        fruitSparkles(5, Stars::CLOCK, x, y);
        addFuseTime(10.0f);
        flyingImage(Scores::TIME_10_SECS, x, y);
    }
    // Trophies give their points alone.
}

// The picture and the circle are created before the Collectable is added, so they already exist
// when its awake looks for them.
void Collectable::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH, [](GameObject& go) {
        go.layer = PhysicsLayers::Collectables;
        GameObject* picture = go.scene().createObject("Picture", &go.transform());
        auto* r = picture->addComponent<SpriteRenderer>();
        r->setSortingLayerName("Objects");
        r->setSortingOrder(10);
        // The apple's radius is a starting value; ActivateItem sets the one for the actual type.
        auto* circle = go.addComponent<CircleCollider2D>(COLLIDER_RADIUS[T::COLLECT_APPLE]);
        circle->setTrigger(true);
        auto* item = go.addComponent<Collectable>();
        // One slot per type even without baked art (the logic tests), so types still switch.
        const SpriteAtlas& atlas = SpriteAtlas::main();
        // The vector's size is what setCollectableImage checks, so null slots still let type and
        // scale change. The order of SPRITE_NAMES must match ITEM_TYPE, since the slot number is
        // the type.
        item->CollectableAvailableFrames.assign(TYPE_COUNT, nullptr);
        if (atlas.loaded())
            for (std::size_t t = 0; t < TYPE_COUNT; ++t)
                item->CollectableAvailableFrames[t] =
                    atlas.sprite(std::string("collectables/") + SPRITE_NAMES[t]);
    });
}

}  // namespace sw
