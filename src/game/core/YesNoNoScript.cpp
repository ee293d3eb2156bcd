#include "game/core/YesNoNoScript.h"

#include "game/core/PersistentLocalScript.h"

namespace sw {

void YesNoNoScript::UserHasClickedNo() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->UserHasMadeYesNoChoice(false, true);
}

}  // namespace sw
