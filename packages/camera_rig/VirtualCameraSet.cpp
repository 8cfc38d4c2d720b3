/*
 * Holds the enabled cameras and picks one by scanning them on every call, so a changed priority
 * counts at the next call.
 */
#include "packages/camera_rig/VirtualCameraSet.h"

#include "packages/camera_rig/VirtualCamera.h"

namespace camera_rig {

VirtualCameraSet& VirtualCameraSet::Get() {
    return engine::World::Current().Service<VirtualCameraSet>();
}

unsigned long long VirtualCameraSet::Register(VirtualCamera* camera) {
    cameras_.Add(camera);
    // Counting starts at 1, which leaves 0 to mean inactive.
    return nextActivation_++;
}

void VirtualCameraSet::Unregister(VirtualCamera* camera) {
    cameras_.Remove(camera);
}

VirtualCamera* VirtualCameraSet::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_.items()) {
        // With priorities 10, 10 and 5 activated in that order, the second camera wins.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationOrder() > best->activationOrder())) {
            best = camera;
        }
    }
    return best;
}

} // namespace camera_rig
