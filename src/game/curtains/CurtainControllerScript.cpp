#include "game/curtains/CurtainControllerScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainBackPartScript.h"
#include "game/curtains/CurtainFrontPartScript.h"

namespace sw {

CurtainControllerScript* CurtainControllerScript::Instance = nullptr;

void CurtainControllerScript::registerTemplates() {
    CurtainBackPartScript::registerTemplate();
    CurtainFrontPartScript::registerTemplate();
}

CurtainControllerScript::~CurtainControllerScript() {
    if (Instance == this) Instance = nullptr;
}

void CurtainControllerScript::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    for (std::size_t i = 0; i < BackCurtains.size(); ++i) {
        BackCurtains[i] = Prefabs::instantiate(CurtainBackPartScript::TEMPLATE_PATH, &transform());
        m_back[i] = BackCurtains[i] ? BackCurtains[i]->getComponent<CurtainBackPartScript>() : nullptr;
    }
    FrontCurtains = Prefabs::instantiate(CurtainFrontPartScript::TEMPLATE_PATH, &transform());
    m_front = FrontCurtains ? FrontCurtains->getComponent<CurtainFrontPartScript>() : nullptr;
    disableAllCurtains();
}

CurtainBackPartScript* CurtainControllerScript::backPart(std::int32_t i) const {
    if (i < 0 || i >= BACK_CURTAIN_MAX_PARTS) return nullptr;
    return m_back[static_cast<std::size_t>(i)];
}

void CurtainControllerScript::disableAllCurtains() {
    for (std::size_t i = 0; i < m_back.size(); ++i) {
        if (m_back[i]) m_back[i]->DisableItem();
        backCurtainLive[i] = false;
    }
    if (m_front) m_front->DisableItem();
}

void CurtainControllerScript::initialiseCurtains(bool pMoveOn, float pTimeTotal, bool holdForBegin,
                                                 std::int32_t pFrontImage) {
    disableAllCurtains();

    if (m_front) {
        const auto pictures = static_cast<float>(m_front->availableFrames.size());
        std::int32_t image = pFrontImage;
        if (image < 0) image = static_cast<std::int32_t>(std::floor(Random::range(0.0f, pictures - 0.01f)));
        m_front->receiveActivationData(pMoveOn, !pMoveOn, image, holdForBegin, pTimeTotal);
        // The next scene opens on the picture this one showed.
        if (PersistentLocalScript* p = PersistentLocalScript::Instance)
            p->SetCurtainsFrontImage(m_front->imageNum);
    }

    curtainsMovingOn = pMoveOn;
    curtainsMovingOff = !pMoveOn;

    const float group = Random::range(0.0f, 3.0f);
    const float scaleXDraw = Random::range(0.0f, 1.0f);
    const float scaleYDraw = Random::range(0.0f, 1.0f);

    std::int32_t first = 0;
    std::int32_t panels = 1;
    if (group < 1.0f) {
        first = CurtainBackPartScript::getRandomSingleCurtainFirstType();
    } else if (group < 2.0f) {
        first = CurtainBackPartScript::getRandomHalfCurtainFirstType();
        panels = 2;
    } else {
        first = CurtainBackPartScript::getRandomQuarterCurtainFirstType();
        panels = 4;
    }

    for (std::int32_t i = 0; i < panels; ++i) {
        CurtainBackPartScript* part = m_back[static_cast<std::size_t>(i)];
        if (!part) continue;
        part->RecieveActivationData(first + i, pMoveOn, !pMoveOn, true, scaleXDraw > 0.25f,
                                    scaleYDraw > 0.25f, false, false, true, 0.0f, pTimeTotal, holdForBegin);
        backCurtainLive[static_cast<std::size_t>(i)] = true;
    }
}

void CurtainControllerScript::beginAnimating() {
    for (std::size_t i = 0; i < m_back.size(); ++i)
        if (backCurtainLive[i] && m_back[i]) m_back[i]->beginAnimation();
    if (m_front) m_front->beginAnimation();
}

bool CurtainControllerScript::areAllCurtainsMovedOn() const {
    for (std::size_t i = 0; i < m_back.size(); ++i)
        if (backCurtainLive[i] && m_back[i] && !m_back[i]->isCompleteAndOn()) return false;
    return true;
}

bool CurtainControllerScript::areAllCurtainsMovedOff() const {
    for (std::size_t i = 0; i < m_back.size(); ++i)
        if (backCurtainLive[i] && m_back[i] && !m_back[i]->isCompleteAndOff()) return false;
    return true;
}

bool CurtainControllerScript::areAllCurtainsAtTarget() const {
    return curtainsMovingOn ? areAllCurtainsMovedOn() : areAllCurtainsMovedOff();
}

void CurtainControllerScript::lateUpdate() {
    for (std::size_t i = 0; i < m_back.size(); ++i) {
        if (!backCurtainLive[i] || !m_back[i]) continue;
        if (!m_back[i]->isLiveOnScreen())
            backCurtainLive[i] = false;
        else if (m_back[i]->isCompleteAndOff())
            m_back[i]->DisableItem();
    }
    if (m_front && m_front->isLiveOnScreen() && m_front->isCompleteAndOff()) m_front->DisableItem();
}

}  // namespace sw
