#include "game/overlays/UIMotionAxis.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/level/CameraPlacement.h"
#include "game/overlays/UITrackSpot.h"
#include "game/rider/Rider.h"

namespace sw {

UIMotionAxis* UIMotionAxis::Instance = nullptr;
std::function<bool()> UIMotionAxis::greenLightsSource;

namespace {
constexpr const char* kJumpButtons[4] = {"Jump", "Fire1", "Fire2", "Fire3"};

void showSpot(float x, float y) {
    if (UITrackSpot::Instance) UITrackSpot::Instance->enableAtPosition(x, y);
}
}  // namespace

float UIMotionAxis::applyDeadZone(float y) {
    if (y >= -0.2f && y <= 0.2f) return 0.f;
    return y > 0.f ? (y - 0.2f) * 1.25f : (y + 0.2f) * 1.25f;
}

UIMotionAxis::~UIMotionAxis() {
    if (Instance == this) Instance = nullptr;
}

void UIMotionAxis::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    // A new scene is drawn once before its first late step: decide at once.
    showForPlayer();
}

float UIMotionAxis::viewHeight() const {
    return CameraPlacement::Instance ? CameraPlacement::Instance->getViewHeightUnits()
                                     : static_cast<float>(CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT);
}

void UIMotionAxis::start() {
    if (!m_isInstance) return;
    renderHeightInUnits = viewHeight() * RENDER_HEIGHT_AS_PROPORTION_OF_SCREEN_HEIGHT;
    renderWidthInUnits = renderHeightInUnits * RENDER_WIDTH_TO_HEIGHT_FACTOR;
    if (const auto* r = gameObject().getComponent<SpriteRenderer>();
        r && r->sprite && r->sprite->size.x > 0.f) {
        transform().setLocalScale(
            {renderWidthInUnits / r->sprite->size.x, renderHeightInUnits / r->sprite->size.y, 1.f});
    }
    activeHRadiusActualInUnits = ACTIVE_RADIUS_AS_PROPORTION_OF_SPRITE_SIZE_FOR_MOUSE * renderWidthInUnits;
    activeVRadiusActualInUnits = ACTIVE_RADIUS_AS_PROPORTION_OF_SPRITE_SIZE_FOR_MOUSE * renderHeightInUnits;
    placePad();
    greenLightsDetected = mouseInUse = touchInUse = false;
    axisTouchDetected = jumpTouchDetected = false;
    runJumpCode_For2ndTouch = runJumpCode_ForRightMouseBtn = false;
}

void UIMotionAxis::placePad() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float halfW =
        cam ? cam->ScreenVisibleWidthHalf_InUnits : CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH * 0.5f;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.f;
    visualXpCtrInUnits = halfW - 0.5f - renderWidthInUnits * 0.5f;
    visualYpCtrInUnits = camY + viewHeight() * 0.5f - 0.5f - renderHeightInUnits * 0.5f;
    const float z = transform().position().z;
    transform().setPosition({visualXpCtrInUnits, visualYpCtrInUnits, z});
}

bool UIMotionAxis::pointToPad(Vec2 pixels, float& x, float& y) {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float actualW = cam ? cam->getView_ActualWidthUnits() : CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.f;
    const float W = renderWidthInUnits, H = renderHeightInUnits, r = activeVRadiusActualInUnits;
    const float wx = (pixels.x / static_cast<float>(Screen::width()) - 0.5f) * actualW;
    const float wy = (pixels.y / static_cast<float>(Screen::height()) - 0.5f) * viewHeight() + camY;
    // Squeezing x by H / W turns the wide pad into a circle of radius r.
    float dx = (wx - visualXpCtrInUnits) * H / W;
    float dy = wy - visualYpCtrInUnits;
    const float m = std::sqrt(dx * dx + dy * dy);
    if (m > r) {
        dx *= r / m;
        dy *= r / m;
    }
    showSpot(visualXpCtrInUnits + dx * W / H, visualYpCtrInUnits + dy);
    if (m <= 0.f || r <= 0.f) return false;
    x = dx / r;
    y = dy / r;
    return true;
}

void UIMotionAxis::lateUpdate() {
    if (!m_isInstance) return;
    runJumpCode_For2ndTouch = false;
    runJumpCode_ForRightMouseBtn = false;
    placePad();
    float factor = -1.f, x = 0.f, y = 0.f;
    bool padActive = false, inputActive = false;

    if (!greenLightsSource || greenLightsSource()) {
        if (!greenLightsDetected && BikeMaster::Instance)
            BikeMaster::Instance->timeline.add(Time::frameCount(), BikeTimeline::GREEN_LIGHTS);
        greenLightsDetected = true;
    }
    Frame* frame = Frame::Instance;
    const bool atEnd = frame && frame->AtEnd;

    if (greenLightsDetected && !atEnd) {
        const auto usePoint = [&](Vec2 px) {
            padActive = true;
            float px2 = 0.f, py2 = 0.f;
            if (pointToPad(px, px2, py2)) {
                x = px2;
                y = py2;
                factor = x;
            }
        };
        if (Input::touchSupported()) {
            const int n = Input::touchCount();
            if (n == 0) {
                jumpTouchDetected = false;
                axisTouchDetected = false;
            } else {
                touchInUse = true;
                bool skipRest = false;
                if (!axisTouchDetected) {
                    const Input::Touch& t = Input::getTouch(0);
                    if (!(jumpTouchDetected && t.fingerId == jumpTouchID)) {
                        if (t.position.x / static_cast<float>(Screen::width()) >= 0.5f) {
                            axisTouchID = t.fingerId;
                            axisTouchDetected = true;
                        } else {
                            if (!jumpTouchDetected) {
                                jumpTouchDetected = true;
                                jumpTouchID = t.fingerId;
                                runJumpCode_For2ndTouch = true;
                            }
                            skipRest = true;
                        }
                    }
                } else {
                    for (int i = 0; i < n; ++i) {
                        const Input::Touch& t = Input::getTouch(i);
                        if (t.fingerId == axisTouchID) {
                            usePoint(t.position);
                            break;
                        }
                    }
                }
                if (!skipRest) {
                    if (n < 2) {
                        jumpTouchDetected = false;
                    } else if (!jumpTouchDetected) {
                        jumpTouchDetected = true;
                        jumpTouchID = Input::getTouch(1).fingerId;
                        runJumpCode_For2ndTouch = true;
                    }
                }
            }
        }
        if (!touchInUse) {
            if (Input::mousePresent()) {
                if (Input::getMouseButton(0)) {
                    mouseInUse = true;
                    usePoint(Input::mousePosition());
                } else {
                    mouseInUse = false;
                }
                if (Input::getMouseButton(1) || Input::getMouseButton(2)) runJumpCode_ForRightMouseBtn = true;
            }
            if (!mouseInUse) {
                const float kx = Input::getAxis("Horizontal");
                const float ky = Input::getAxis("Vertical");
                if (kx != 0.f || ky != 0.f) {
                    const float k = ACTIVE_RADIUS_REDUCER_FOR_KEYBOARD;
                    const float r = activeVRadiusActualInUnits;
                    float ox = kx * r * k, oy = ky * r * k;
                    const float d = std::sqrt(ox * ox + oy * oy);
                    // The full diagonal would leave the pad's reach: pull it back onto the rim.
                    if (d > r && d > 0.f) {
                        ox *= r / d;
                        oy *= r / d;
                    }
                    x = r > 0.f ? ox / (r * k) : kx;
                    y = r > 0.f ? oy / (r * k) : ky;
                    showSpot(visualXpCtrInUnits + x * activeHRadiusActualInUnits * k,
                             visualYpCtrInUnits + y * r * k);
                    factor = x;
                    padActive = true;
                }
            }
        }
        inputActive = true;
        y = applyDeadZone(y);
    }

    Commands c;
    c.factor = padActive ? factor : -1.f;
    c.actualInputFactor = padActive ? x : 0.f;
    c.inputIsActive = inputActive;
    c.wheelie = y;
    c.axisActive = padActive;
    c.accelerating = c.factor > 0.4f;
    c.wheelieUp = y > 0.f;
    c.endo = y < 0.f;
    if (frame) {
        frame->adjustWheelMotors(c.factor, c.actualInputFactor, c.inputIsActive);
        frame->adjustWheelie(c.wheelie, c.axisActive);
    }
    // The rider takes its pose from (accelerating, wheelieUp, endo) here once it rides along.
    if (!padActive && UITrackSpot::Instance && UITrackSpot::Instance->isVisible())
        UITrackSpot::Instance->disableTrackSpot();

    if (greenLightsDetected && frame) {
        const bool requested = runJumpCode_For2ndTouch || runJumpCode_ForRightMouseBtn;
        bool pressed = false, held = false;
        for (const char* b : kJumpButtons) {
            pressed = pressed || Input::getButtonDown(b);
            held = held || Input::getButton(b);
        }
        if (frame->isInAir) {
            if (pressed || requested) {
                c.aerialTried = true;
                frame->attemptStartAerial();
            }
        } else if (held || requested) {
            c.jumped = true;
            frame->jump();
        }
    }
    lastCommands = c;
    if (Rider::Instance) Rider::Instance->maintainAnimation(c.accelerating, c.wheelieUp, c.endo);
    showForPlayer();
}

bool UIMotionAxis::touchControlsWanted() {
    const Input::Device d = Input::lastDevice();
    return d == Input::Device::Touch || (d == Input::Device::None && Input::touchSupported());
}

void UIMotionAxis::showForPlayer() {
    m_padDrawn = touchControlsWanted() || mouseInUse;
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->enabled = m_padDrawn;
    if (UITrackSpot::Instance) UITrackSpot::Instance->setDrawn(m_padDrawn);
}

}  // namespace sw
