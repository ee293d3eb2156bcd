#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

class SpriteRenderer;

/// One back panel of a curtain set: a sprite stretched over its share of the view (the whole view,
/// a half, a quarter or a quarter strip) that slides, shrinks and fades between its covering
/// place and a place off the view. Which share and which way it leaves is its curtain type.
class CurtainBackPartScript final : public Behaviour {
  public:
    struct CURTAIN_TYPES {
        enum : std::int32_t {
            FULL_SCREEN_MOVE_UP = 0,
            FULL_SCREEN_MOVE_RT = 1,
            FULL_SCREEN_MOVE_DN = 2,
            FULL_SCREEN_MOVE_LF = 3,
            HALF_SCREEN_LEFT_MOVE_OUT = 4,
            HALF_SCREEN_RIGHT_MOVE_OUT = 5,
            HALF_SCREEN_LEFT_MOVE_UP = 6,
            HALF_SCREEN_RIGHT_MOVE_DN = 7,
            HALF_SCREEN_LEFT_MOVE_DN = 8,
            HALF_SCREEN_RIGHT_MOVE_UP = 9,
            HALF_SCREEN_TOP_MOVE_OUT = 10,
            HALF_SCREEN_BTM_MOVE_OUT = 11,
            HALF_SCREEN_TOP_MOVE_RT = 12,
            HALF_SCREEN_BTM_MOVE_LF = 13,
            HALF_SCREEN_TOP_MOVE_LF = 14,
            HALF_SCREEN_BTM_MOVE_RT = 15,
            QUARTER_TOP_LEFT_MOVE_DIAG = 16,
            QUARTER_TOP_RIGHT_MOVE_DIAG = 17,
            QUARTER_BTM_RIGHT_MOVE_DIAG = 18,
            QUARTER_BTM_LEFT_MOVE_DIAG = 19,
            QUARTER_TOP_LEFT_MOVE_LEFT = 20,
            QUARTER_TOP_RIGHT_MOVE_UP = 21,
            QUARTER_BTM_RIGHT_MOVE_RIGHT = 22,
            QUARTER_BTM_LEFT_MOVE_DOWN = 23,
            QUARTER_TOP_LEFT_MOVE_UP = 24,
            QUARTER_TOP_RIGHT_MOVE_RIGHT = 25,
            QUARTER_BTM_RIGHT_MOVE_DOWN = 26,
            QUARTER_BTM_LEFT_MOVE_LEFT = 27,
            QUARTER_STRIP_TOP_TOP_MOVE_UP = 28,
            QUARTER_STRIP_TOP_CTR_MOVE_UP = 29,
            QUARTER_STRIP_BTM_CTR_MOVE_DN = 30,
            QUARTER_STRIP_BTM_BTM_MOVE_DN = 31,
            QUARTER_STRIP_TOP_TOP_MOVE_RT = 32,
            QUARTER_STRIP_TOP_CTR_MOVE_LF = 33,
            QUARTER_STRIP_BTM_CTR_MOVE_RT = 34,
            QUARTER_STRIP_BTM_BTM_MOVE_LF = 35,
            QUARTER_STRIP_TOP_TOP_MOVE_LF = 36,
            QUARTER_STRIP_TOP_CTR_MOVE_RT = 37,
            QUARTER_STRIP_BTM_CTR_MOVE_LF = 38,
            QUARTER_STRIP_BTM_BTM_MOVE_RT = 39,
            QUARTER_STRIP_LFT_LFT_MOVE_LF = 40,
            QUARTER_STRIP_LFT_CTR_MOVE_LF = 41,
            QUARTER_STRIP_RGT_CTR_MOVE_RT = 42,
            QUARTER_STRIP_RGT_RGT_MOVE_RT = 43,
            QUARTER_STRIP_LFT_LFT_MOVE_UP = 44,
            QUARTER_STRIP_LFT_CTR_MOVE_DN = 45,
            QUARTER_STRIP_RGT_CTR_MOVE_UP = 46,
            QUARTER_STRIP_RGT_RGT_MOVE_DN = 47,
            QUARTER_STRIP_LFT_LFT_MOVE_DN = 48,
            QUARTER_STRIP_LFT_CTR_MOVE_UP = 49,
            QUARTER_STRIP_RGT_CTR_MOVE_DN = 50,
            QUARTER_STRIP_RGT_RGT_MOVE_UP = 51,
            ENDOFLIST = 52
        };
    };

    static constexpr std::int32_t TYPE_COUNT = CURTAIN_TYPES::ENDOFLIST;

    /// Each type's share of the visible view, and its covering and leaving places in viewport units
    /// (x in half view widths, y in half view heights, from the view's centre).
    static const std::array<float, TYPE_COUNT> SCREEN_WIDTH_PROPORTION_FOR_TYPES;
    static const std::array<float, TYPE_COUNT> SCREEN_HEIGHT_PROPORTION_FOR_TYPES;
    static const std::array<float, TYPE_COUNT> FULLY_ON_VIEWPORT_X_TRANSLATE_FOR_TYPES;
    static const std::array<float, TYPE_COUNT> FULLY_ON_VIEWPORT_Y_TRANSLATE_FOR_TYPES;
    static const std::array<float, TYPE_COUNT> FULLY_OFF_VIEWPORT_X_TRANSLATE_FOR_TYPES;
    static const std::array<float, TYPE_COUNT> FULLY_OFF_VIEWPORT_Y_TRANSLATE_FOR_TYPES;

    /// The first type of each pattern: a full-screen pattern is one panel, a half-screen pattern
    /// the type and the next, a quarter pattern the type and the three after it.
    static const std::array<std::int32_t, 4> FIRST_CURTAIN_OPTIONS_FULLSCREEN;
    static const std::array<std::int32_t, 6> FIRST_CURTAIN_OPTIONS_HALFSCREEN;
    static const std::array<std::int32_t, 9> FIRST_CURTAIN_OPTIONS_QUARTERSCREEN;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/InGameObjects/ArrayObjects/CurtainBackPart";
    static constexpr const char* SPRITE_ID = "curtains/panel";

    bool liveAndOnScreen = false;
    std::int32_t curtainType = 0;
    bool isFullyOff = false;
    bool isFullyOn = false;
    bool isMovingOn = false;
    bool isMovingOff = false;
    bool isTranslating = false;
    bool isScalingX = false;
    bool isScalingY = false;
    bool isRotatingCW = false;
    bool isRotatingCCW = false;
    bool isFading = false;
    bool animationIsHeld = false;
    float timeElapsedOnAnim = 0;
    float totalTimeForAnim = 0;
    float alphaFrom = 1, alphaTo = 1, alphaCur = 1;
    float xScaleMaster = 1, yScaleMaster = 1;
    float xScaleFrom = 1, xScaleTo = 1, xScaleCur = 1;
    float yScaleFrom = 1, yScaleTo = 1, yScaleCur = 1;
    float rotateFrom = 0, rotateTo = 0, rotateCur = 0;
    Vec2 translateFrom, translateTo, translateCur;

    void update() override;
    // After the camera has moved this frame, so the curtain sits on the view it covers.
    int executionOrder() const override { return 50; }

    void RecieveActivationData(std::int32_t pCurtainType, bool pStartOffScreen, bool pStartOnScreen,
                               bool pTranslates, bool pScalesX, bool pScalesY, bool pRotatesCW,
                               bool pRotatesCCW, bool pFades, float pRotateDegreesTotal, float pTotalAnimTime,
                               bool pHoldForActivation);
    void ActivateItem();
    void DisableItem();
    bool isLiveOnScreen() const { return liveAndOnScreen; }
    bool isCompleteAndOff() const { return isFullyOff; }
    bool isCompleteAndOn() const { return isFullyOn; }
    void beginAnimation() { animationIsHeld = false; }

    /// floor(random[0, n - 0.01)), kept within 0..n - 1.
    static std::int32_t getRandomIndex(std::int32_t pNumElements);
    static std::int32_t getRandomSingleCurtainFirstType();
    static std::int32_t getRandomHalfCurtainFirstType();
    static std::int32_t getRandomQuarterCurtainFirstType();

    /// The template: the panel sprite on the "Curtains" layer, behind the front picture.
    static void registerTemplate();

  private:
    // Recomputes every animated value for the fraction t of the run and puts the sprite there.
    void applyAt(float t);
    SpriteRenderer* renderer();
    SpriteRenderer* m_renderer = nullptr;
    bool m_comingOn = false;  // the set closes the view (its curves ease out) rather than opens it
};

}  // namespace sw
