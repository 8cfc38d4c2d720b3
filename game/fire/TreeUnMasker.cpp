#include "game/fire/TreeUnMasker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/fire/FlammableObject.h"

namespace Cindral {

void TreeUnMasker::Update() {
    if (!flammable->onFire && flammable->GetCurrentIgnitionProgress() <= 0.0f) {
        extraTimer -= 1.0f;
        if (extraTimer < 0.0f) {
            Unmask();
        }
    } else {
        extraTimer = kColdFramesAllowed;
    }
}

void TreeUnMasker::Unmask() {
    engine::Destroy(mask.Get());
    if (flammable) {
        engine::Destroy(flammable->gameObject());
    }
    // Watching a removed stand-in would only raise missing-reference errors from now on.
    SetEnabled(false);
}

} // namespace Cindral
