/*
 * Reports a press as the second choice flag, or does nothing without a persistent object.
 */
#include "game/core/GDPRDenyScript.h"

#include "game/core/PersistentLocalScript.h"

namespace sw {

void GDPRDenyScript::UserHasClicked() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->UserHasMadeGDPRChoice(false, true, false);
}

}  // namespace sw
