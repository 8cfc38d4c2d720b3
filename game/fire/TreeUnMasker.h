#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Cindral {

class FlammableObject;

/// Clears away a burnable stand-in for a vegetation-package tree: once the stand-in has been
/// neither burning nor gathering ignition for a few frames in a row, it and the mask that hides
/// the package's tree are removed, so the tree shows again.
class TreeUnMasker : public engine::Component {
public:
    /// Hides the package's tree while the stand-in is there.
    engine::Ref<engine::SceneObject> mask;
    /// The stand-in.
    engine::Ref<FlammableObject> flammable;

    /// Destroys `mask` and the stand-in's scene object; the watch ends with it.
    void Unmask();

    /// Counts cold frames, not seconds, so the stand-in goes on the sixth one whatever the frame rate.
    void Update() override;

private:
    static constexpr float kColdFramesAllowed = 5.0f;

    float extraTimer = kColdFramesAllowed;
};

} // namespace Cindral
