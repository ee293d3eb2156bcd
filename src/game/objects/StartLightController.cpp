#include "game/objects/StartLightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/objects/StartLightScript.h"

namespace sw {

StartLightController* StartLightController::Instance = nullptr;

StartLightController::~StartLightController() {
    if (Instance == this) Instance = nullptr;
}

void StartLightController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (std::int32_t i = 0; i < ARRAY_SIZE; ++i) {
        GameObject* go = Prefabs::instantiate(LIGHT_TEMPLATE, &gameObject().transform());
        StartLightScript* light = go ? go->getComponent<StartLightScript>() : nullptr;
        startLights[static_cast<std::size_t>(i)] = light;
        if (light) light->DisableItem();
    }
    if (startLights[StartLightScript::ARRAY_POSITIONS::POS_1])
        startLights[StartLightScript::ARRAY_POSITIONS::POS_1]->giveGreenONSoundControlToLight();
    greenLightsOn = false;
}

void StartLightController::start() {
    if (!m_isInstance) return;
    for (std::int32_t i = 0; i < ARRAY_SIZE; ++i)
        if (StartLightScript* light = startLights[static_cast<std::size_t>(i)]) light->receiveData(i);
}

void StartLightController::lateUpdate() {
    if (!m_isInstance) return;
    bool allGreen = true;
    for (const StartLightScript* light : startLights)
        if (light && !light->isGreenLightOn()) allGreen = false;
    greenLightsOn = allGreen;
}

}  // namespace sw
