/*
 * Disables the lights on this object and its children, inactive ones included, in every late
 * update.
 */
#include "content/menu/DisplayLampsOff.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

namespace content {

void DisplayLampsOff::LateUpdate() {
    for (engine::Light* lamp : gameObject()->GetComponentsInChildren<engine::Light>(true)) {
        lamp->SetEnabled(false);
    }
}

} // namespace content
