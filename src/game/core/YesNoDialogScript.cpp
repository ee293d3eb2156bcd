#include "game/core/YesNoDialogScript.h"

#include "engine/core/GameObject.h"
#include "game/core/PersistentLocalScript.h"
#include "game/core/YesNoNoScript.h"
#include "game/core/YesNoYesScript.h"

namespace sw {

void YesNoDialogScript::awake() {
    // No is the safe answer, so it is the one highlighted first and the one Escape gives.
    selectedButton = 1;
    cancelButton = 1;
    refresh();
}

void YesNoDialogScript::start() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) {
        yesText = p->GetStringFromLanguageResources("yesnoyes");
        noText = p->GetStringFromLanguageResources("yesnono");
    }
    readLanguageDirection();
    mActiveAndOnScreen = true;
    refresh();
}

void YesNoDialogScript::SetQuestionText(const std::string& pQuestion) {
    questionText = pQuestion;
    refresh();
}

void YesNoDialogScript::refresh() {
    m_paragraphs = {questionText};
    YesNoYesScript* yes = gameObject().getComponentInChildren<YesNoYesScript>();
    YesNoNoScript* no = gameObject().getComponentInChildren<YesNoNoScript>();
    m_buttons = {{yesText,
                  [yes] {
                      if (yes) yes->UserHasClickedYes();
                  }},
                 {noText, [no] {
                      if (no) no->UserHasClickedNo();
                  }}};
}

}  // namespace sw
