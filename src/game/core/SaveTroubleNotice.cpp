#include "game/core/SaveTroubleNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "game/core/GUIBoxContainerScript.h"

namespace sw {

void SaveTroubleNotice::show(const std::string& pLanguage) {
    if (!Instance) {
        GameObject* obj = Prefabs::instantiate(GUIBoxContainerScript::TEMPLATE_PATH);
        if (!obj) return;
        obj->name = "SaveTroubleNotice";
        obj->setDontDestroyOnLoad(true);
        Instance = obj->addComponent<SaveTroubleNotice>();
    }
    GUIBoxContainerScript* b = Instance->box();
    if (!b) return;
    if (b->getCurrentLanguage() != pLanguage) b->ChangeLanguage(pLanguage);
    b->requestTextBox(GUIBoxContainerScript::SAVE_FAILED);
    Instance->m_timeLeft = SHOW_SECONDS;
}

SaveTroubleNotice::~SaveTroubleNotice() {
    if (Instance == this) Instance = nullptr;
}

GUIBoxContainerScript* SaveTroubleNotice::box() const {
    return gameObject().getComponent<GUIBoxContainerScript>();
}

void SaveTroubleNotice::update() {
    if (m_timeLeft <= 0.f) return;
    m_timeLeft -= Time::deltaTime();
    if (m_timeLeft > 0.f) return;
    m_timeLeft = 0.f;
    // Hiding the box deactivates this object too; the next show() brings both back.
    if (GUIBoxContainerScript* b = box()) b->disableContainer();
}

}  // namespace sw
