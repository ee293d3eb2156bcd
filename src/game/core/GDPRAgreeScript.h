#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// The personalised-adverts button of the consent dialog: it only reports the press to the persistent object,
/// which acts on it in its next maintenance step.
class GDPRAgreeScript final : public Behaviour {
  public:
    void UserHasClicked();
};

}  // namespace sw
