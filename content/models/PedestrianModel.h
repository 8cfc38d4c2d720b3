#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// The low-poly city walkers. The root stands at the feet facing +Z with a trigger capsule (vehicles
/// knock it down through it), an animator with "Move" and "Fall" and a LimbPoser. Below it, "Model"
/// is the joint at the feet the body lies down about, holding "Body", "Head" and the four limbs.
class PedestrianModel {
public:
    static constexpr int kVariantCount = 6;
    static constexpr float kHeight = 1.75f;

    /// Variants differ in clothes, skin, hair and build; out-of-range variants wrap around.
    static engine::SceneObject* Build(int variant);
};

} // namespace content
