/*
 * Passes a press to the persistent object as the first of three choice flags.
 */
#include "game/core/GDPRAgreeScript.h"

#include "game/core/PersistentLocalScript.h"

namespace sw {

void GDPRAgreeScript::UserHasClicked() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->UserHasMadeGDPRChoice(true, false, false);
}

}  // namespace sw
