#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameObject;
class CurtainBackPartScript;
class CurtainFrontPartScript;

/// Opens and closes a scene behind its curtains: up to four back panels in a random pattern
/// (one full-screen panel, two halves or four quarters) and the picture in front of them. The
/// scene's controller sets up each set, releases it and waits for it to reach its target; any
/// scene may hold one (an object with this component, created with the scene).
class CurtainControllerScript final : public Behaviour {
  public:
    static CurtainControllerScript* Instance;
    static constexpr std::int32_t BACK_CURTAIN_MAX_PARTS = 4;

    std::array<GameObject*, BACK_CURTAIN_MAX_PARTS> BackCurtains{};
    std::array<bool, BACK_CURTAIN_MAX_PARTS> backCurtainLive{};
    GameObject* FrontCurtains = nullptr;
    bool curtainsMovingOn = false;   // closing: the set comes on to cover the view
    bool curtainsMovingOff = false;  // opening: the set leaves to reveal the view

    ~CurtainControllerScript() override;
    void awake() override;
    void lateUpdate() override;

    /// A new set from scratch: closing (pMoveOn) or opening, over pTimeTotal seconds, held until
    /// beginAnimating() when holdForBegin, showing picture pFrontImage (negative: a random one).
    void initialiseCurtains(bool pMoveOn, float pTimeTotal, bool holdForBegin, std::int32_t pFrontImage);
    void beginAnimating();
    bool areAllCurtainsMovedOn() const;
    bool areAllCurtainsMovedOff() const;
    bool areAllCurtainsAtTarget() const;
    void disableAllCurtains();

    CurtainBackPartScript* backPart(std::int32_t i) const;
    CurtainFrontPartScript* frontPart() const { return m_front; }

    /// The panel and picture templates; registered once with the game's content.
    static void registerTemplates();

  private:
    std::array<CurtainBackPartScript*, BACK_CURTAIN_MAX_PARTS> m_back{};
    CurtainFrontPartScript* m_front = nullptr;
};

}  // namespace sw
