#pragma once

namespace engine {
class SceneObject;
}

namespace content {

/// The low-poly fire trucks, one distinct body per variant. The root stands on the ground at its
/// centre facing +Z, with a box collider around the body and the siren's audio source. Children the
/// truck code relies on: the two cab doors "Door Left" and "Door Right" (tagged "Door", each with its
/// occupancy component; doors 0 and 1), the hose point "Hose Point" (tagged "FireHose") at the rear,
/// the flasher glass "Lights" (a renderer owning its glowing material) with two lamps, the "Siren"
/// speaker, and "Wheels".
class TruckModel {
public:
    static constexpr int kVariantCount = 5;
    static constexpr const char* kDoorTag = "Door";
    static constexpr const char* kHoseTag = "FireHose";

    /// Variant 0 pumper, 1 water tanker, 2 ladder truck, 3 rapid-response pickup, 4 airport crash
    /// tender; out-of-range variants wrap around.
    static engine::SceneObject* Build(int variant);
};

} // namespace content
