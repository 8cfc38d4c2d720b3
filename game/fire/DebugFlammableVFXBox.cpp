/*
 * Keeps the component inert in play by disabling it on waking.
 */
#include "game/fire/DebugFlammableVFXBox.h"

namespace Cindral {

void DebugFlammableVFXBox::Awake() {
    SetEnabled(false);
}

} // namespace Cindral
