#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Cindral {
class FlammableObject;
}

namespace game {

/// A small ring over the burning object being sprayed, filled by how far its put-out area has grown
/// toward the size at which it goes out: the player sees the water working and how much is left.
/// Sits on a widget of a screen-space canvas and moves it there; its children (the ring and what
/// frames it) are hidden while no object took water lately.
class PutOutRing : public engine::Component {
public:
    /// Seconds after the last dose during which the object still counts as being sprayed.
    static constexpr float kSprayedWithin_s = 0.6f;
    /// Seconds between two searches for a newly sprayed object while none is being followed: the
    /// search walks every burnable object, too much for every frame in a city.
    static constexpr float kSearchEvery_s = 0.2f;
    /// Metres above the wetted spot at which the ring is drawn.
    static constexpr float kAboveSpot_m = 0.8f;

    /// The filled ring (radial) that shows the progress; a child of this widget.
    engine::Ref<engine::Image> ring;

    void LateUpdate() override;

    /// 0..1: the put-out radius of `object` against its threshold.
    static float Progress(const Cindral::FlammableObject& object);
    /// The burning object that took water last, within kSprayedWithin_s; null when none.
    static Cindral::FlammableObject* Sprayed();
    /// `object` is burning, not yet out, and took water within kSprayedWithin_s.
    static bool BeingSprayed(const Cindral::FlammableObject& object);

private:
    void Show(bool shown);
    /// The object followed since it was found, while it is still being sprayed.
    Cindral::FlammableObject* Followed();

    engine::Ref<Cindral::FlammableObject> followed_;
    float sinceSearch_s_ = kSearchEvery_s;
};

} // namespace game
