#include "game/core/YesNoYesScript.h"

#include "game/core/PersistentLocalScript.h"

namespace sw {

void YesNoYesScript::UserHasClickedYes() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->UserHasMadeYesNoChoice(true, false);
}

}  // namespace sw
