/*
 * Reports a press as the third choice flag, leaving both advert choices false.
 */
#include "game/core/GDPRLinkScript.h"

#include "game/core/PersistentLocalScript.h"

namespace sw {

void GDPRLinkScript::UserHasClicked() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->UserHasMadeGDPRChoice(false, false, true);
}

}  // namespace sw
