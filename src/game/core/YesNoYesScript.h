#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// The Yes button of the Yes/No dialog: it only reports the press to the persistent object, which acts on it
/// in its next maintenance step.
class YesNoYesScript final : public Behaviour {
  public:
    void UserHasClickedYes();
};

}  // namespace sw
