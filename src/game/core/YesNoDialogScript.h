#pragma once
#include <string>

#include "game/core/DialogCanvas.h"

namespace sw {

/// The Yes/No question over the intro screens: quit the game, rate the app, open the privacy
/// policy. It shows the question and two captions in the chosen language and reports the answer
/// through its Yes and No buttons; the persistent object creates, shows and destroys it.
class YesNoDialogScript final : public DialogCanvas {
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Dialogs/YesNoDialogCanvas";
    std::string questionText, yesText, noText;

    void awake() override;
    void start() override;
    void SetQuestionText(const std::string& pQuestion);

  private:
    void refresh();
};

}  // namespace sw
