/*
 * Declares the component behind one icon and the tables it is driven by: stage durations, image
 * numbers per kind of icon, and per-stage position, scale and alpha. An icon is given its type and
 * the run's figures through setIconType, shown or hidden with the activate and deactivate calls,
 * and stepped along by moveToNextStage. The receive methods let figures, scales and alphas held by
 * one icon be handed to another. Progress is polled rather than signalled: a caller reads a done
 * flag, acts on it, then lowers it with the matching notify method.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

// Only pointers to these two types appear here, so forward declarations are enough; code that
// dereferences them needs the full definitions.
struct Sprite;
class SpriteRenderer;

/// One sprite of the level-complete tally board. Each icon knows its type and, for each of the
/// board's ten stages, where it stands, how big and how opaque it is, and blends from one stage's
/// values to the next. The left arrow is the master icon: it alone runs the board's three
/// count-ups (the run's score into the odometer, the gems into the trophy, the fuse seconds into
/// the score) and raises a done flag at the end of each, which the board's controller consumes.
class LevelDoneIconScript final : public Behaviour {
  public:
    // Wrapping a plain enum in a struct keeps the names scoped while the values still convert to
    // int32_t. That is why CLOCK can be 14 here and 23 in AVAILABLE_IMAGES without a clash.
    struct ICON_TYPE {
        enum : std::int32_t {
            LEFT_ARROW = 0,
            RIGHT_ARROW,
            SCORE_10000000s,
            SCORE_1000000s,
            SCORE_100000s,
            SCORE_10000s,
            SCORE_1000s,
            SCORE_100s,
            SCORE_10s,
            SCORE_1s,
            FIRST_GEM,
            SECOND_GEM,
            THIRD_GEM,
            TROPHY,
            CLOCK,
            TIME_10s,
            TIME_1s,
            ICON_INTRO_REMOVED,
            ICON_REPLAY_REMOVED,
            ICON_NEXTLEV,
            ICON_HIGHLIT,
            NOTIFY_HI,
            NOTIFY_SC
        };
    };
    // Kept in step by hand: the last enumerator, NOTIFY_SC, is 22, so the count is 23. Adding a
    // type means raising this number too.
    static constexpr std::int32_t TOTAL_DEFINED_ICON_TYPES() { return 23; }

    // The numeric order matters, because TIME_FOR_EACH_STAGE has one entry per value:
    // ARROW_TO_GEM_LINE is 2, and entry 2 is 0.75.
    struct STAGES {
        enum : std::int32_t {
            APPEAR = 0,
            MAIN_SCORE_TRANSFER,
            ARROW_TO_GEM_LINE,
            GEMS_COUNT_UP,
            ARROW_TO_TIME_LINE,
            TIME_COUNT_UP,
            ARROW_TO_ICON_LINE,
            AWAIT_INPUT,
            DISAPPEAR,
            COMPLETED
        };
    };
    // The stage arrays below spell their size as a literal 10, so a new stage means changing this
    // count, those sizes and the duration table together.
    static constexpr std::int32_t TOTAL_DEFINED_STAGES() { return 10; }

    // The frame tables below repeat these numbers as literals, for example ARROW_LF_1 as the 24
    // that opens LEFT_ARROW_FRAMES. Inserting an image in the middle therefore means renumbering
    // those tables as well.
    struct AVAILABLE_IMAGES {
        enum : std::int32_t {
            NUMBER_0 = 0,
            NUMBER_1 = 1,
            NUMBER_2 = 2,
            NUMBER_3 = 3,
            NUMBER_4 = 4,
            NUMBER_5 = 5,
            NUMBER_6 = 6,
            NUMBER_7 = 7,
            NUMBER_8 = 8,
            NUMBER_9 = 9,
            EXCLAMATION = 10,
            OUTLINE_GEM = 11,
            FULL_GEM_01 = 12,
            FULL_GEM_02 = 13,
            FULL_GEM_03 = 14,
            FULL_GEM_04 = 15,
            FULL_GEM_05 = 16,
            FULL_GEM_06 = 17,
            FULL_GEM_07 = 18,
            FULL_GEM_08 = 19,
            TROPHY_GOLD = 20,
            TROPHY_SILVER = 21,
            TROPHY_BRONZE = 22,
            CLOCK = 23,
            ARROW_LF_1 = 24,
            ARROW_LF_2 = 25,
            ARROW_LF_3 = 26,
            ARROW_LF_4 = 27,
            ARROW_LF_5 = 28,
            ARROW_LF_6 = 29,
            ARROW_RT_1 = 30,
            ARROW_RT_2 = 31,
            ARROW_RT_3 = 32,
            ARROW_RT_4 = 33,
            ARROW_RT_5 = 34,
            ARROW_RT_6 = 35,
            STEP_UNUSED_1 = 36,
            STEP_UNUSED_2 = 37,
            STEP_TO_NEXT = 38,
            ICON_HIGHLIGHT = 39,
            TEXT_HIGH = 40,
            TEXT_SCORE = 41,
            TOTAL = 42
        };
    };

    // Being 64-bit, it widens a product with the 32-bit seconds to the score's own width; 42
    // seconds at this rate come to 4200 points.
    static constexpr std::int64_t POINTS_PER_SEC_REMAINING = 100;
    // The even stages (appearing, the three arrow moves, disappearing) have a length. The odd ones
    // hold 0: the three count-ups, the wait for input and the completed state have no fixed
    // duration.
    static constexpr std::array<float, 10> TIME_FOR_EACH_STAGE{0.75f, 0,     0.75f, 0,    0.75f,
                                                               0,     0.75f, 0,     0.5f, 0};
    static constexpr float DIGIT_TRANSFER_STEP_TIME = 0.1f;
    static constexpr float ARROW_ANIM_STEP_TIME = 0.1f;
    static constexpr float GEM_ANIM_STEP_TIME = 0.1f;
    static constexpr float GEM_POPUP_TIME = 0.35f;
    static constexpr std::array<std::int32_t, 6> LEFT_ARROW_FRAMES{24, 25, 26, 27, 28, 29};
    static constexpr std::array<std::int32_t, 6> RIGHT_ARROW_FRAMES{30, 31, 32, 33, 34, 35};
    static constexpr std::array<std::int32_t, 10> NUMBER_FRAMES{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Index 0 is the empty outline and the eight filled frames follow from index 1, so a loop over
    // the filled gem has to leave index 0 out.
    static constexpr std::array<std::int32_t, 9> GEM_FRAMES{11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Runs upward in rank: index 1 is bronze (22), 2 is silver (21) and 3 is gold (20), the
    // reverse of the image numbering. The 0 in front is the number of the digit image NUMBER_0,
    // not of a trophy.
    static constexpr std::array<std::int32_t, 4> TROPHY_FRAMES{0, 22, 21, 20};
    static constexpr std::array<std::int32_t, 1> CLOCK_FRAMES{23};
    static constexpr std::array<std::int32_t, 2> ICON_FRAMES{38, 39};
    static constexpr std::array<std::int32_t, 2> HI_FRAMES{40, 41};
    /// Where an icon that must not show is parked.
    static constexpr float OUT_OF_VIEW_XP = -1000.0f;

    std::int32_t iconType = 0;
    // Plain pointers: destroying the icon does not free the sprites, so they must outlive their
    // use here.
    std::vector<const Sprite*> AvailableImages;
    std::int32_t animFrameWithinType = 0;
    float timerForInternalAnimStep = 0;
    float timerForDigitTransfer = 0, timerForGemCountUp = 0;
    std::int32_t gemNumberCountingUp = 0;
    float gem1Scale = 0, gem2Scale = 0, gem3Scale = 0, trophyScale = 0;
    float gem1Alpha = 0, gem2Alpha = 0, gem3Alpha = 0, trophyAlpha = 0;
    std::int64_t scoreFromLevel = 0;
    std::int32_t numGemsCollectedOnLevel = 0;
    std::int32_t totalSecondsRemainingOnLevel = 0;
    // One field per decimal place, which gives the odometer a ceiling of 99,999,999.
    std::int32_t scoreTransferred_10000000s = 0, scoreTransferred_1000000s = 0, scoreTransferred_100000s = 0,
                 scoreTransferred_10000s = 0, scoreTransferred_1000s = 0, scoreTransferred_100s = 0,
                 scoreTransferred_10s = 0, scoreTransferred_1s = 0;
    std::int64_t scoreTransferredTotal = 0;
    bool scoreTransferDone = false, gemAndTrophyDone = false, timeTransferDone = false;
    float timeElapsedOnStage = 0;
    // -1 lies before APPEAR and is not a valid index into the stage tables, so it must not be used
    // to look up a position or a duration.
    std::int32_t currentStage = -1;
    bool elementOnScreen = false;
    // Indexed by stage. The empty braces zero every entry, so until the tables are filled an icon
    // has scale 0 and alpha 0 in every stage.
    std::array<float, 10> iconStageXP{}, iconStageYP{}, iconStageScale{}, iconStageAlpha{};
    float curXp = 0, curYp = 0, curScale = 0, curAlpha = 0;
    /// The tint the icon is drawn with (white unless flashing).
    float curR = 1, curG = 1, curB = 1;
    bool iconNeedsSineWave = false;
    float sinAngle = 0, sinTimePerCycle = 3, sinCurTime = 0, sinCurVal = 0;
    bool iconNeedsSlowGlow = false;
    float glowAngle = 0, glowTimePerCycle = 1.5f, glowCurTime = 0, glowCurVal = 0;
    bool iconNeedsRGBRandom = false;
    float timePerRGBChange = 0.025f, timeSinceRGBChange = 0, totalTimeRGBChangeOn = 2,
          totalTimeRGBChangeOff = 5, currentTimeRGBChangeOnOff = 0;
    std::int32_t timesAroundScoreLoop = 0, timesAroundGemLoop = 0, timesAroundTimeLoop = 0;

    void awake() override;
    void update() override;

    // The score, gems and seconds each have a matching field, but the high score has none, so
    // whatever depends on it has to be settled during this call.
    void setIconType(std::int32_t pType, std::int64_t pScoreFromLevel, std::int32_t pGemsCollected,
                     std::int32_t pTotalSecsRemaining, std::int64_t pHighScore);
    void activateIcon();
    void deactivateIcon();
    // Takes the ten-millions first, the same order as getTransferredDigits, so that array can be
    // passed across element by element. The add methods count places the other way, from the ones
    // upward.
    void receiveTransferredScore(std::int32_t p10000000s, std::int32_t p1000000s, std::int32_t p100000s,
                                 std::int32_t p10000s, std::int32_t p1000s, std::int32_t p100s,
                                 std::int32_t p10s, std::int32_t p1s);
    // Four neighbouring floats in the order first, second, third gem, trophy; swapped arguments
    // would still compile.
    void receiveGemAndTrophyScales(float pGem1, float pGem2, float pGem3, float pTrophy);
    void receiveGemAndTrophyAlphas(float pGem1, float pGem2, float pGem3, float pTrophy);
    // Overwrites the icon's own seconds rather than adding to them, so the caller passes the whole
    // remaining amount.
    void receiveTimeRemaining(std::int32_t pSecs) { totalSecondsRemainingOnLevel = pSecs; }
    void moveToNextStage();
    // An icon that is off screen reports -1 whatever currentStage still holds.
    std::int32_t GetCurrentStage() const { return elementOnScreen ? currentStage : -1; }
    bool isDisappearing() const { return elementOnScreen && currentStage == STAGES::DISAPPEAR; }
    // Also needs the icon to be on screen, so a caller has to poll this before the icon is
    // switched off; afterwards it reads false even at COMPLETED.
    bool isDisappearComplete() const { return elementOnScreen && currentStage == STAGES::COMPLETED; }
    bool isIconActivated() const { return elementOnScreen; }

    bool isScoreTransferDone() const { return scoreTransferDone; }
    bool isGemStageDone() const { return gemAndTrophyDone; }
    bool isTimeStageDone() const { return timeTransferDone; }
    // Lowers the flag and nothing else: the stage and the transferred figures stay as they are, so
    // moving on takes a separate moveToNextStage call.
    void notifyScoreTransferDoneHandled() { scoreTransferDone = false; }
    void notifyGemStageDoneHandled() { gemAndTrophyDone = false; }
    void notifyTimeStageDoneHandled() { timeTransferDone = false; }
    /// The odometer's eight digits, the ten-millions first.
    std::array<std::int32_t, 8> getTransferredDigits() const;
    std::int64_t getTransferredTotal() const { return scoreTransferredTotal; }

    static std::int32_t countDigitsForScoreValue(std::int64_t pVal);
    void addToTransferredScore(std::int64_t pVal);
    // The argument is the power of ten, so add1 passes 0, add100 passes 2 and add10000000 passes
    // 7, the highest place there is.
    void add1() { addAt(0); }
    void add10() { addAt(1); }
    void add100() { addAt(2); }
    void add1000() { addAt(3); }
    void add10000() { addAt(4); }
    void add100000() { addAt(5); }
    void add1000000() { addAt(6); }
    void add10000000() { addAt(7); }

    std::int32_t workOutRenderImage();
    void setRenderDetails();
    bool isPointWithinHotspot(float pointXp, float pointYp) const;

  private:
    void fillStageTables(std::int32_t digitsInTotal);
    void runScoreTransfer(bool held);
    void runGemCountUp(bool held);
    void runTimeCountUp(bool held);
    void workOutLook();
    // Returns a reference, so a caller can change the digit's field in place. Valid powers are
    // those the add methods pass, 0 to 7.
    std::int32_t& digitAt(std::int32_t pPower);
    void addAt(std::int32_t pPower);
    void recomputeTotal();
    // Null until it is assigned, and not owned by the icon.
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
