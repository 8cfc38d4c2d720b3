/*
 * Shows how close the sprayed object is to going out, by placing and filling a ring over it each
 * frame. LateUpdate asks Followed for the object, projects a point above its wetted spot to the
 * screen and converts that to canvas units. Followed keeps one object as long as it is being
 * sprayed and searches the scene only at intervals otherwise. Anything missing on the way hides
 * the ring.
 */
#include "game/ui/PutOutRing.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/fire/FlammableObject.h"

namespace game {

namespace {
/// The put-out radius below which an object has no wet area.
constexpr float kNoArea = 0.05f;
} // namespace

float PutOutRing::Progress(const Cindral::FlammableObject& object) {
    const float threshold = object.GetPutOutThreshold();
    // No threshold counts as fully put out, which also keeps the division below away from zero.
    if (threshold <= 0.0f) {
        return 1.0f;
    }
    return engine::Mathf::Clamp01(object.GetPutOutRadius() / threshold);
}

bool PutOutRing::BeingSprayed(const Cindral::FlammableObject& object) {
    return object.onFire && !object.extinguished && object.GetPutOutRadius() >= kNoArea &&
           object.GetSecondsSinceDose() <= kSprayedWithin_s;
}

Cindral::FlammableObject* PutOutRing::Sprayed() {
    Cindral::FlammableObject* latest = nullptr;
    for (Cindral::FlammableObject* object : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
        // The smallest time since a dose wins; on a tie the object found first stays.
        if (BeingSprayed(*object) &&
            (!latest || object->GetSecondsSinceDose() < latest->GetSecondsSinceDose())) {
            latest = object;
        }
    }
    return latest;
}

Cindral::FlammableObject* PutOutRing::Followed() {
    Cindral::FlammableObject* current = followed_.Get();
    // Tested before the timer, so an object that is sprayed again shows at once, without waiting
    // for a search.
    if (current && BeingSprayed(*current)) {
        return current;
    }
    // Unscaled time keeps the search interval independent of the time scale. The counter starts
    // full, so the first call searches immediately.
    sinceSearch_s_ += engine::Time::unscaledDeltaTime();
    if (sinceSearch_s_ >= kSearchEvery_s) {
        sinceSearch_s_ = 0.0f;
        followed_ = Sprayed();
        return followed_.Get();
    }
    return nullptr;
}

void PutOutRing::LateUpdate() {
    const Cindral::FlammableObject* sprayed = Followed();
    const engine::Camera* camera = engine::Camera::main();
    engine::Image* shown = ring.Get();
    const engine::Canvas* canvas = shown ? shown->canvas() : nullptr;
    if (!sprayed || !camera || !canvas || canvas->scaleFactor() <= 0.0f) {
        Show(false);
        return;
    }
    const engine::Vector3 spot = sprayed->GetPutOutCenter() + engine::Vector3(0.0f, kAboveSpot_m, 0.0f);
    const engine::Vector3 screen = camera->WorldToScreenPoint(spot);
    // A point at or behind the camera plane has no usable screen position.
    if (screen.z <= 0.0f) {
        Show(false);
        return;
    }
    engine::RectTransform& place = engine::RectTransform::Ensure(*gameObject());
    place.anchorMin = place.anchorMax = {0.0f, 0.0f};
    place.pivot = {0.5f, 0.5f};
    // With the anchor in the bottom-left corner, pixels divided by the scale are canvas units: 960
    // px at scale 2 becomes 480.
    place.SetAnchoredPosition(engine::Vector2(screen.x, screen.y) / canvas->scaleFactor());
    shown->SetFillAmount(Progress(*sprayed));
    Show(true);
}

void PutOutRing::Show(bool shown) {
    // Only the children are switched, so this component's own object stays active and LateUpdate
    // can show the ring again.
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->activeSelf() != shown) {
            child->gameObject()->SetActive(shown);
        }
    }
}

} // namespace game
