/*
 * Fills the consent dialog's paragraphs and buttons and routes each press to a child component.
 * awake() sets the initial selection and reference size and builds the lists; start() then fetches
 * the texts from the persistent object and builds them again.
 */
#include "game/core/GDPRContainerScript.h"

#include "engine/core/GameObject.h"
#include "game/core/GDPRAgreeScript.h"
#include "game/core/GDPRDenyScript.h"
#include "game/core/GDPRLinkScript.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

// Both sides grow by the same factor, so the aspect ratio holds: with a 1280 x 1000 reference, 47
// units give a = 28.2 against 23.5, hence 1536 x 1200. pReference.y must not be zero.
Vec2 GDPRContainerScript::fittedReferenceResolution(float pViewHeightUnits, Vec2 pReference) {
    const float a = pViewHeightUnits * 600.f / pReference.y;
    const float b = 24.f - 0.5f;
    if (a > b) return {pReference.x * a / b, pReference.y * a / b};
    return pReference;
}

void GDPRContainerScript::awake() {
    // Non-personalised is the choice that shares the least, so it is highlighted first and
    // Escape picks it.
    selectedButton = 2;
    // Index 2 is the deny entry that refresh() puts last in m_buttons; reordering that list means
    // changing both indices.
    cancelButton = 2;
    referenceWidth = REFERENCE_WIDTH;
    referenceHeight = REFERENCE_HEIGHT;
    refresh();
}

void GDPRContainerScript::start() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) {
        auto s = [p](const char* id) { return p->GetStringFromLanguageResources(id); };
        topParaText = s("gdprtopparagraph1line1") + s("gdprtopparagraph1line2");
        midParaText = s("gdprmidparagraph1line1");
        btmParaText = s("gdprbtmparagraph1line1") + s("gdprbtmparagraph1line2") + s("gdprbtmparagraph1line3");
        allowText = s("gdpragreebuttontext");
        linkText = s("gdprlinkbuttontext");
        denyText = s("gdprdenybuttontext");
    }
    readLanguageDirection();
    mActiveAndOnScreen = true;
    refresh();
}

void GDPRContainerScript::refresh() {
    m_paragraphs = {topParaText, midParaText, btmParaText};
    GDPRAgreeScript* agree = gameObject().getComponentInChildren<GDPRAgreeScript>();
    GDPRLinkScript* link = gameObject().getComponentInChildren<GDPRLinkScript>();
    GDPRDenyScript* deny = gameObject().getComponentInChildren<GDPRDenyScript>();
    // The lambdas keep raw pointers, so the child components must outlive these entries; a missing
    // child leaves its button without effect.
    m_buttons = {{allowText,
                  [agree] {
                      if (agree) agree->UserHasClicked();
                  }},
                 {linkText,
                  [link] {
                      if (link) link->UserHasClicked();
                  }},
                 {denyText, [deny] {
                      if (deny) deny->UserHasClicked();
                  }}};
}

}  // namespace sw
