#include "game/objects/MovingObjectScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/objects/ObstacleScript.h"

namespace sw {

namespace {
using Types = MovingObjectScript::CREATURE_TYPES;
using SFX = PersistentLocalScript::SOUND_FX_ONESHOT;
constexpr float H = MovingObjectScript::CAPSULE_HORIZ;
constexpr float V = MovingObjectScript::CAPSULE_VERT;

// Six images share one capsule: the creature's outline hardly changes between its frames.
template <std::size_t N>
std::array<float, N> repeated(std::array<float, 5> entry) {
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = entry[i % 5];
    return out;
}

// A sprite's size, or a unit square when the art is missing (logic tests run without it).
Vec2 spriteSize(const std::vector<const Sprite*>& frames, std::int32_t image) {
    if (image >= 0 && static_cast<std::size_t>(image) < frames.size() &&
        frames[static_cast<std::size_t>(image)]) {
        const Vec2 s = frames[static_cast<std::size_t>(image)]->size;
        if (s.x > 0.0f && s.y > 0.0f) return s;
    }
    return {1.0f, 1.0f};
}
}  // namespace

const std::array<float, 5> MovingObjectScript::SPIDERLINE_CAPSULES = {V, 0.0f, 0.0f, 0.08f, 1.0f};
const std::array<float, 30> MovingObjectScript::SPIDER_BODY_CAPSULES =
    repeated<30>({H, 0.0f, -0.12f, 0.76f, 0.6f});
const std::array<float, 30> MovingObjectScript::CATERPILLAR_CAPSULES =
    repeated<30>({H, 0.0f, -0.33f, 0.76f, 0.27f});
const std::array<float, 30> MovingObjectScript::BIRD_CAPSULES = repeated<30>({H, 0.0f, -0.03f, 0.79f, 0.55f});
const std::array<float, 30> MovingObjectScript::PENGUIN_CAPSULES =
    repeated<30>({V, 0.03f, -0.03f, 0.51f, 0.87f});
const std::array<float, 5> MovingObjectScript::UNKNOWN_CAPSULES = {H, 0.0f, 0.0f, 1.0f, 1.0f};

void MovingObjectScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    m_capsule = gameObject().getComponent<CapsuleCollider2D>();
}

void MovingObjectScript::update() {
    if (isCreatureAssigned()) animate();
}

const std::vector<const Sprite*>& MovingObjectScript::framesForType(std::int32_t pType) const {
    switch (pType) {
        case Types::SPIDERS_LINE:
            return SpiderLine_Frames;
        case Types::SPIDER_BODY:
            return SpiderBody_Frames;
        case Types::CATERPILLAR:
            return Caterpillar_Frames;
        case Types::BIRD:
            return Bird_Frames;
        case Types::PENGUIN:
            return Penguin_Frames;
        default:
            return Unknown_Frames;
    }
}

void MovingObjectScript::enableCreature(std::int32_t pType, std::int32_t pLevelNum, std::int32_t pIndexInMap,
                                        float pMapXp, float pMapYp, float pCycleTimeTotal,
                                        float pStartTimeInMap, float pTimeSinceLevelStarted) {
    if (pType < 0) {
        disableCreature();
        return;
    }
    creatureType = pType;
    currentImageForType = 0;
    // Caterpillars and penguins stand on the ground row rather than hang in the middle of the cell.
    const float baseY = (pType == Types::CATERPILLAR || pType == Types::PENGUIN) ? pMapYp + 0.5f : pMapYp;
    mapXpMaster = birdCentreXP = mapXpCurrent = pMapXp;
    mapYpMaster = mapYpCurrent = baseY;
    xScaleCurrent = yScaleCurrent = 1.0f;
    rotationCurrent = 0.0f;

    mapXpRangeMin = pMapXp + MOVE_RANGE_FROM_BASEPOS[RANGE_IDX_X_MIN];
    mapXpRangeMax = pMapXp + MOVE_RANGE_FROM_BASEPOS[RANGE_IDX_X_MAX];
    mapXpRangeCtr = (mapXpRangeMin + mapXpRangeMax) * 0.5f;
    mapYpRangeMin = baseY + MOVE_RANGE_FROM_BASEPOS[RANGE_IDX_Y_MIN];
    mapYpRangeMax = baseY + MOVE_RANGE_FROM_BASEPOS[RANGE_IDX_Y_MAX];
    mapYpRangeCtr = (mapYpRangeMin + mapYpRangeMax) * 0.5f;

    levelNum = pLevelNum;
    indexInMap = pIndexInMap;
    startTimeOffset = pStartTimeInMap;
    cycleTimeTotal = pCycleTimeTotal;
    receiveTimerCount(pTimeSinceLevelStarted);

    mapXpPrevFrame = mapYpPrevFrame = -1000.0f;
    xScalePrevFrame = yScalePrevFrame = 0.0f;
    rotationPrevFrame = 10000.0f;
    prevColorR = prevColorG = prevColorB = prevColorA = -1.0f;
    curColorR = curColorG = curColorB = curColorA = 1.0f;

    timeTillRandomAnimChange = Random::range(0.0f, 3.0f);
    maxTimeTillRandomAnimChange = 3.0f;
    caterpillerPrevFractionOfSecond = 0.0f;
    birdFlapTimeCur = 0.0f;
    flipXScale = false;
    prevCaterpillarFrame = -1;
    prevBirdFlip = false;
    prevPenguinStage = curPenguinStage = -1;
    bikeContacts = 0;

    gameObject().setActive(true);
    setCapsule();
    // Drawn at once in the pose the level clock gives, so it never shows for a frame where its
    // pooled object last stood. Nothing is heard for this first pose: it only takes up the motion.
    m_silent = true;
    animate();
    m_silent = false;
}

void MovingObjectScript::disableCreature() {
    creatureType = -1;
    gameObject().setActive(false);
}

void MovingObjectScript::receiveTimerCount(float pTimeSinceLevelStarted) {
    timeSinceLevelStarted = pTimeSinceLevelStarted;
    // A cycle of no length has no phase to be in; it rests at its start rather than divide by zero.
    if (!(cycleTimeTotal > 0.0f)) {
        timeInCycleCurrent = 0.0f;
        return;
    }
    const float t = pTimeSinceLevelStarted;
    timeInCycleCurrent = startTimeOffset + (t - cycleTimeTotal * std::floor(t / cycleTimeTotal));
    for (int i = 0; i < 5 && !(timeInCycleCurrent < cycleTimeTotal); ++i)
        timeInCycleCurrent -= cycleTimeTotal;
}

void MovingObjectScript::setCapsule() {
    const float* e = nullptr;
    switch (creatureType) {
        case Types::SPIDERS_LINE:
            e = SPIDERLINE_CAPSULES.data();
            break;
        case Types::SPIDER_BODY:
            e = SPIDER_BODY_CAPSULES.data();
            break;
        case Types::CATERPILLAR:
            e = CATERPILLAR_CAPSULES.data();
            break;
        case Types::BIRD:
            e = BIRD_CAPSULES.data();
            break;
        case Types::PENGUIN:
            e = PENGUIN_CAPSULES.data();
            break;
        default:
            e = UNKNOWN_CAPSULES.data();
            break;
    }
    SetCapsuleToKnown(e[0], e[1], e[2], e[3], e[4]);
}

void MovingObjectScript::SetCapsuleToKnown(float pDir, float pOffX, float pOffY, float pSizeX, float pSizeY) {
    if (!m_capsule) return;
    m_capsule->setDirection(pDir == CAPSULE_HORIZ ? CapsuleDirection2D::Horizontal
                                                  : CapsuleDirection2D::Vertical);
    m_capsule->setOffset({pOffX, pOffY});
    m_capsule->setSize({pSizeX, pSizeY});
}

float MovingObjectScript::cycleFraction() const {
    if (!(cycleTimeTotal > 0.0f)) return 0.0f;
    return std::clamp(timeInCycleCurrent / cycleTimeTotal, 0.0f, 1.0f);
}

bool MovingObjectScript::onScreen() const {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float h =
        cam ? cam->ScreenHeightHalf_InUnits : CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT * 0.5f;
    return mapYpCurrent >= camY - h && mapYpCurrent <= camY + h;
}

void MovingObjectScript::playIfHeard(std::int32_t pSound) const {
    if (m_silent) return;
    const Frame* f = Frame::Instance;
    if (f && !f->shouldMovingObjectSoundsPlay()) return;
    if (!onScreen()) return;
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->PlayOneShotSound(pSound, 1.0f);
}

void MovingObjectScript::animate() {
    const float f = cycleFraction();
    switch (creatureType) {
        case Types::SPIDERS_LINE:
            animateSpiderLine(f);
            break;
        case Types::SPIDER_BODY:
            animateSpiderBody(f);
            break;
        case Types::CATERPILLAR:
            animateCaterpillar(f);
            break;
        case Types::BIRD:
            animateBird(f);
            break;
        case Types::PENGUIN:
            animatePenguin(f);
            break;
        default:
            break;
    }
    SetRenderDetails();
}

// The drop falls from the top of the range to the bottom in the first tenth of the cycle, speeding
// up; the climb back takes the other nine tenths, easing in and out.
float MovingObjectScript::spiderBodyY(float f) {
    if (f < 0.1f)
        return mapYpRangeMax +
               Accelerator::linearValueToCurve(10.0f * f, 0.0f, 1.0f, Accelerator::CURVE_ACCEL) *
                   (mapYpRangeMin - mapYpRangeMax);
    return mapYpRangeMin +
           Accelerator::linearValueToCurve((f - 0.1f) * 1.1111112f, 0.0f, 1.0f, Accelerator::CURVE_ACCDEC) *
               (mapYpRangeMax - mapYpRangeMin);
}

void MovingObjectScript::animateSpiderLine(float f) {
    const float bodyY = spiderBodyY(f);
    const float top = mapYpMaster + SPIDER_THREAD_TOP_ABOVE_BASE;
    const float length = top - bodyY;
    mapYpCurrent = bodyY + length * 0.5f;
    xScaleCurrent = 0.5f;
    yScaleCurrent = length / spriteSize(SpiderLine_Frames, currentImageForType).y;
    rotationCurrent = 0.0f;
}

void MovingObjectScript::animateSpiderBody(float f) {
    using Eyes = SPIDER_BODY_IMAGES;
    mapYpCurrent = spiderBodyY(f);
    std::int32_t group = Eyes::UP_EYES_CTR;
    if (f < 0.1f) {
        group = Eyes::DOWN_EYES_CTR;
        if (currentImageForType < Eyes::DOWN_EYES_CTR) {
            currentImageForType += Eyes::DOWN_EYES_CTR;
            playIfHeard(SFX::SPIDER_DROP);
        }
    } else if (currentImageForType >= Eyes::DOWN_EYES_CTR) {
        currentImageForType -= Eyes::DOWN_EYES_CTR;
    }
    xScaleCurrent = yScaleCurrent = 1.0f;
    rotationCurrent = 0.0f;

    timeTillRandomAnimChange -= Time::deltaTime();
    if (timeTillRandomAnimChange < 0.0f) {
        timeTillRandomAnimChange = Random::range(0.0f, maxTimeTillRandomAnimChange);
        const float r = Random::range(0.5f, 2.0f);
        currentImageForType = group + (r < 1.0f ? 0 : (r < 2.0f ? 1 : 2));
    }
}

void MovingObjectScript::animateCaterpillar(float f) {
    using Img = CATERPILLAR_IMAGES;
    float p = 2.0f * (timeInCycleCurrent - std::floor(timeInCycleCurrent));
    if (p > 1.0f) p -= 1.0f;
    const float step = xScaleCurrent * spriteSize(Caterpillar_Frames, currentImageForType).x * 15.0f / 160.0f;
    const float prev = caterpillerPrevFractionOfSecond;
    const bool newPhase = (prev < 0.25f && p >= 0.25f && p < 0.5f) ||
                          (prev < 0.5f && p >= 0.5f && p < 0.75f) ||
                          (prev < 0.75f && p >= 0.75f && p < 1.0f) || (prev > 0.25f && p < 0.25f);
    const bool right = f >= 0.5f;
    if (newPhase) mapXpCurrent += right ? step : -step;
    caterpillerPrevFractionOfSecond = p;

    // Flat, arched half way, arched up, half way down again: one crawl step per half second.
    static constexpr std::int32_t POSE[4] = {0, 1, 2, 1};
    const std::int32_t phase = p < 0.25f ? 0 : (p < 0.5f ? 1 : (p < 0.75f ? 2 : 3));
    const std::int32_t image = (right ? Img::RT_FLAT : Img::LF_FLAT) + POSE[phase];
    if (image != prevCaterpillarFrame && prevCaterpillarFrame != -1) {
        if (image == Img::RT_FLAT || image == Img::LF_FLAT) playIfHeard(SFX::CATERPILLAR_1);
        if (image == Img::RT_UP || image == Img::LF_UP) playIfHeard(SFX::CATERPILLAR_2);
    }
    prevCaterpillarFrame = image;
    currentImageForType = image;
    xScaleCurrent = yScaleCurrent = 1.0f;
    rotationCurrent = 0.0f;
}

void MovingObjectScript::animateBird(float f) {
    birdFlapTimeCur += Time::deltaTime();
    while (birdFlapTimeCur > BIRD_FLAP_TIME_PER_FRAME) {
        birdFlapTimeCur -= BIRD_FLAP_TIME_PER_FRAME;
        if (++currentImageForType > BIRD_IMAGES::FRAME_6) {
            currentImageForType = BIRD_IMAGES::FRAME_1;
            playIfHeard(SFX::BIRD_FLAPS);
        }
    }
    // Out to the left, back through the base, out to the right and back: two map units a second.
    const float c = cycleTimeTotal, x0 = birdCentreXP;
    bool flip = false;
    if (f < 0.25f) {
        mapXpCurrent = x0 - 2.0f * f * c;
        flip = true;
    } else if (f < 0.5f) {
        mapXpCurrent = x0 - 2.0f * (0.5f - f) * c;
    } else if (f < 0.75f) {
        mapXpCurrent = x0 + 2.0f * (f - 0.5f) * c;
    } else {
        mapXpCurrent = x0 + 2.0f * (1.0f - f) * c;
        flip = true;
    }
    flipXScale = flip;
    xScaleCurrent = flip ? -1.0f : 1.0f;
    yScaleCurrent = 1.0f;
    rotationCurrent = 0.0f;
    if (flip != prevBirdFlip) playIfHeard(SFX::BIRD_TURN);
    prevBirdFlip = flip;
}

void MovingObjectScript::animatePenguin(float f) {
    using Img = PENGUIN_IMAGES;
    std::int32_t stage = 6;
    if (f < 0.1f)
        stage = 0;
    else if (f < 0.11f)
        stage = 1;
    else if (f < 0.12f)
        stage = 2;
    else if (f < 0.55f)
        stage = 3;
    else if (f < 0.98f)
        stage = 4;
    else if (f < 0.99f)
        stage = 5;

    const float x0 = birdCentreXP;
    if (stage == 0) {
        mapXpCurrent = x0 + PENGUIN_HIDDEN_X_OFFSET;
    } else {
        const bool leaving = stage <= 3;
        const float u = leaving ? (f - 0.1f) / -0.45f : (f - 0.55f) / 0.45f - 1.0f;
        currentImageForType = leaving ? Img::LEFT_FULL : Img::RIGHT_FULL;
        mapXpCurrent = x0 + Accelerator::AccelDecelLinearValue(u, -1.0f, 0.0f) * cycleTimeTotal;
    }
    prevPenguinStage = curPenguinStage;
    curPenguinStage = stage;
    if (stage != prevPenguinStage && prevPenguinStage != -1 && (stage == 2 || stage == 4))
        playIfHeard(SFX::PENGUIN);
    xScaleCurrent = yScaleCurrent = 1.0f;
    rotationCurrent = 0.0f;
}

void MovingObjectScript::SetRenderDetails() {
    const std::vector<const Sprite*>& frames = framesForType(creatureType);
    if (currentImageForType < 0 || static_cast<std::size_t>(currentImageForType) >= frames.size())
        currentImageForType = 0;
    if (m_renderer && !frames.empty())
        m_renderer->sprite = frames[static_cast<std::size_t>(currentImageForType)];

    Transform& t = gameObject().transform();
    if (mapXpCurrent != mapXpPrevFrame || mapYpCurrent != mapYpPrevFrame) {
        t.setPosition({mapXpCurrent, mapYpCurrent, t.position().z});
        mapXpPrevFrame = mapXpCurrent;
        mapYpPrevFrame = mapYpCurrent;
    }
    if (xScaleCurrent != xScalePrevFrame || yScaleCurrent != yScalePrevFrame) {
        t.setLocalScale({xScaleCurrent, yScaleCurrent, 1.0f});
        xScalePrevFrame = xScaleCurrent;
        yScalePrevFrame = yScaleCurrent;
    }
    if (rotationCurrent != rotationPrevFrame) {
        t.setRotation(rotationCurrent);
        rotationPrevFrame = rotationCurrent;
    }
    if (curColorR != prevColorR || curColorG != prevColorG || curColorB != prevColorB ||
        curColorA != prevColorA) {
        if (m_renderer) m_renderer->color = Color{curColorR, curColorG, curColorB, curColorA};
        prevColorR = curColorR;
        prevColorG = curColorG;
        prevColorB = curColorB;
        prevColorA = curColorA;
    }
    if (m_renderer) {
        const bool known = creatureType >= 0 && creatureType < NUM_CREATURE_TYPES;
        m_renderer->setSortingOrder(known ? SORT_ORDER[static_cast<std::size_t>(creatureType)] : 0);
    }
}

void MovingObjectScript::onTriggerEnter(Collider2D& other) {
    // Only the bike's vulnerable bodies carry this material; the wheels and the ground never do.
    if (!ObstacleScript::isVulnerableBikeMaterial(other.sharedMaterial().get())) return;
    ++bikeContacts;
    if (BikeMaster::Instance)
        BikeMaster::Instance->notifyShouldBeExploding(BikeMaster::EXPLOSION_CAUSE::CREATURE);
}

}  // namespace sw
