/*
 * Watches the driven truck, or else the firefighter on foot, and moves it to the nearest road when
 * it is in trouble. Each frame Update asks TruckTrouble or FirefighterTrouble for a reason and
 * hands it to Begin, as the player's own request does. Begin sets running_ and starts PutBack,
 * which fades to black, moves the subject and fades back in. While running_ is set, Update checks
 * nothing and Begin refuses. Both trouble checks share Stuck and its counters, which start afresh
 * when the subject changes.
 */
#include "game/truck/RoadRecovery.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Find.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/MovementInput.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Vector3;

/// A pedal or stick held at least this far counts as pushing on.
constexpr float kHeld = 0.1f;
/// Metres a put-back slides along the road per try to find room, and how many tries each way.
constexpr float kClearStep = 8.0f;
// Four steps of 8 m let a put-back slide up to 32 m each way.
constexpr int kClearTries = 4;
/// Half size of the room a firefighter needs.
constexpr Vector3 kFirefighterHalfSize{0.4f, 0.9f, 0.4f};

// Reasons for a put-back. A non-null one from the trouble checks triggers the move; the text
// itself only ends up in the log.
constexpr const char* kAsked = "asked by the player";
constexpr const char* kOutside = "outside the playable area";
constexpr const char* kBelow = "below the ground";
constexpr const char* kOverturned = "overturned";
constexpr const char* kStuck = "stuck";

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A vector pointing almost straight up or down has no level direction and gives zero;
// NearestRoadPoint then gets a dot product of 0 and takes the road's from-to direction.
Vector3 Level(const Vector3& v) {
    const float length = std::hypot(v.x, v.z);
    return length > 1e-5f ? Vector3(v.x / length, 0.0f, v.z / length) : Vector3(0.0f);
}

} // namespace

bool RoadRecovery::PutBackOnRoad() {
    return Begin(kAsked);
}

void RoadRecovery::LookUpPlayer() {
    if (!player) {
        // He is inactive while he sits in a truck.
        player = engine::Find::ObjectOfTypeIncludingInactive<Abilities>();
    }
}

vehicle::VehicleController* RoadRecovery::DrivenTruck() const {
    const Abilities* firefighter = player.Get();
    const CarInteraction* seat = firefighter ? firefighter->carInput.Get() : nullptr;
    return seat ? seat->controllerOfCar.Get() : nullptr;
}

// `player` must be set: it is dereferenced without a check.
bool RoadRecovery::HoseHeld() const {
    const Abilities& firefighter = *player;
    const CarInteraction* hose = firefighter.hoseInput.Get();
    return firefighter.hoseEquiped || (hose && hose->currentPart == CarPartProperties::PartState::Busy);
}

// The edges count as inside. The y of both corners is compared with world z, and height plays no
// part here.
bool RoadRecovery::Inside(const Vector3& position) const {
    return position.x >= playMin.x && position.x <= playMax.x && position.z >= playMin.y &&
           position.z <= playMax.y;
}

// Projects the position onto each centre line over the ground. Example: a road from (0, 0, 0) to
// (0, 0, 100), position (5, 0, 30), heading toward -z: t is 30, the point (0, 0, 30), the distance
// 5; the heading opposes the road, so direction is (0, 0, -1) with 70 m behind and 30 m ahead.
std::optional<RoadRecovery::RoadPoint> RoadRecovery::NearestRoadPoint(const Vector3& position,
                                                                      const Vector3& heading) const {
    std::optional<RoadPoint> best;
    float bestDistance = engine::Mathf::Infinity;
    for (const Segment& road : roads) {
        const Vector3 along(road.to.x - road.from.x, 0.0f, road.to.z - road.from.z);
        const float length = std::hypot(along.x, along.z);
        // Such a segment has no usable direction, and dividing by its length would blow up.
        if (length < 1e-4f) {
            continue;
        }
        const Vector3 unit = along / length;
        const float t = std::clamp((position.x - road.from.x) * unit.x + (position.z - road.from.z) * unit.z,
                                   0.0f, length);
        // Interpolating all three coordinates gives the point the road's own height on a slope.
        const Vector3 point = road.from + (road.to - road.from) * (t / length);
        const float distance = Flat(point, position);
        // On a tie the road listed first wins.
        if (distance >= bestDistance) {
            continue;
        }
        bestDistance = distance;
        const bool forward = Level(heading).x * unit.x + Level(heading).z * unit.z >= 0.0f;
        best = RoadPoint{point, forward ? unit : -unit, forward ? t : length - t, forward ? length - t : t};
    }
    return best;
}

void RoadRecovery::Update() {
    LookUpPlayer();
    if (!player || running_) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    const char* reason = nullptr;
    if (vehicle::VehicleController* truck = DrivenTruck()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
            Begin(kAsked);
            return;
        }
        reason = TruckTrouble(*truck, deltaTime);
    } else if (player->gameObject()->activeInHierarchy()) {
        reason = FirefighterTrouble(deltaTime);
    }
    if (reason) {
        Begin(reason);
    }
}

const char* RoadRecovery::TruckTrouble(vehicle::VehicleController& truck, float deltaTime) {
    const engine::Transform& body = *truck.transform();
    const Vector3 position = body.position();
    if (!Inside(position)) {
        return kOutside;
    }
    if (position.y < lowestHeight) {
        return kBelow;
    }
    // Rounding can push the value just past 1, where acos gives NaN. An up.y of 0.5 means 60
    // degrees of tilt, 0 means 90.
    const float upright = std::clamp(body.up().y, -1.0f, 1.0f);
    // A single frame back within the angle restarts the count.
    overturnedFor_ =
        std::acos(upright) * engine::Mathf::Rad2Deg > overturnedAngle ? overturnedFor_ + deltaTime : 0.0f;
    if (overturnedFor_ >= overturnedSeconds) {
        return kOverturned;
    }
    const bool pushing = truck.throttleInput() > kHeld || truck.brakeInput() > kHeld;
    return Stuck(position, pushing, deltaTime) ? kStuck : nullptr;
}

const char* RoadRecovery::FirefighterTrouble(float deltaTime) {
    const MovementInput& input = *player->playerInput;
    // Returning here leaves the stuck count as it was, neither growing nor reset.
    if (!input.canControl) {
        return nullptr;
    }
    const Vector3 position = player->transform()->position();
    if (!Inside(position)) {
        return kOutside;
    }
    if (position.y < lowestHeight) {
        return kBelow;
    }
    overturnedFor_ = 0.0f;
    // Tied to the truck by the hose he may lean on it or on what burns while he sprays: the stick
    // held without moving is no sign of being stuck then, and a put-back would cost him the hose.
    const bool pushing = input.speed > std::max(input.allowPlayerRotation, kHeld * kHeld) &&
                         !input.startedAction && !HoseHeld();
    return Stuck(position, pushing, deltaTime) ? kStuck : nullptr;
}

bool RoadRecovery::Stuck(const Vector3& position, bool pushing, float deltaTime) {
    vehicle::VehicleController* truck = DrivenTruck();
    engine::Transform* subject = truck ? truck->transform() : player->transform();
    if (watched_.Get() != subject) {
        watched_ = subject;
        overturnedFor_ = 0.0f;
        // Forces the branch below, so the new subject's position becomes the anchor instead of
        // being measured against the old one's.
        pushing = false;
    }
    if (!pushing || Flat(position, stuckAt_) > stuckDistance) {
        stuckAt_ = position;
        stuckFor_ = 0.0f;
        return false;
    }
    stuckFor_ += deltaTime;
    return stuckFor_ >= stuckSeconds;
}

bool RoadRecovery::Begin(const char* reason) {
    LookUpPlayer();
    if (running_ || !player || roads.empty()) {
        return false;
    }
    if (!DrivenTruck() && !player->gameObject()->activeInHierarchy()) {
        return false;
    }
    // Set before the start: with fadeSeconds at 0 PutBack has no frame to wait for, and if it
    // finished inside StartCoroutine, setting the flag afterwards would leave it on for good.
    running_ = true;
    if (!StartCoroutine(PutBack(reason))) {
        running_ = false;
        return false;
    }
    return true;
}

// The reason is taken by value so the routine keeps its own copy across the frames it waits.
engine::Routine RoadRecovery::PutBack(std::string reason) {
    co_await Fade(0.0f, 1.0f);
    // Looked up again because the player may have got in or out during the fade.
    if (vehicle::VehicleController* truck = DrivenTruck()) {
        MoveTruck(*truck, reason);
    } else if (player && player->gameObject()->activeInHierarchy()) {
        MoveFirefighter(reason);
    }
    // Without this, a put-back shorter than stuckDistance would start another at once if the
    // player kept pushing.
    stuckFor_ = 0.0f;
    overturnedFor_ = 0.0f;
    co_await Fade(1.0f, 0.0f);
    running_ = false;
}

// Fading over 0.25 s with frames of 0.1 s gives progress 0.4, 0.8 and then 1, clamped from 1.2. A
// fadeSeconds of 0 skips the loop, and with it the division.
engine::Routine RoadRecovery::Fade(float from, float to) {
    SetCurtain(from);
    for (float elapsed = 0.0f; elapsed < fadeSeconds;) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
        SetCurtain(from + (to - from) * engine::Mathf::Clamp01(elapsed / fadeSeconds));
    }
    SetCurtain(to);
}

void RoadRecovery::SetCurtain(float alpha) {
    if (engine::CanvasGroup* group = curtain.Get()) {
        group->alpha = alpha;
        // An idle curtain is switched off, so it costs the HUD nothing.
        group->gameObject()->SetActive(alpha > 0.0f);
    }
}

// Clears what a fade cut short would leave behind: a dark screen, and a flag that blocks further
// put-backs.
void RoadRecovery::OnDisable() {
    running_ = false;
    SetCurtain(0.0f);
}

// Tries the point itself, then 8 m ahead, 8 m back, 16 m ahead and so on, skipping tries beyond
// the road's ends. With 20 m ahead and 100 m behind, the tries at 24 and 32 m ahead drop out.
Vector3 RoadRecovery::ClearSpot(const RoadPoint& road, const Vector3& halfSize, float lift,
                                const engine::Transform& subject) const {
    const engine::Quaternion facing = engine::QuaternionMath::LookRotation(road.direction);
    const auto clear = [&](const Vector3& spot) {
        // Raises the box so its underside is `lift` above the road: for the truck it spans 0.3 to
        // 3.1 m, which keeps a level road surface from counting as an obstacle.
        const Vector3 centre = spot + Vector3(0.0f, lift + halfSize.y, 0.0f);
        for (const engine::Collider* collider :
             engine::Physics::OverlapBox(centre, halfSize, facing, engine::Physics::AllLayers,
                                         engine::QueryTriggerInteraction::Ignore)) {
            // The subject's own colliders are ignored, as it may still stand on the spot being
            // tested.
            if (!collider->transform()->IsChildOf(&subject)) {
                return false;
            }
        }
        return true;
    };
    for (int k = 0; k <= kClearTries; ++k) {
        for (const float way : {1.0f, -1.0f}) {
            const float along = way * kClearStep * static_cast<float>(k);
            if (along > road.ahead || -along > road.behind) {
                continue;
            }
            const Vector3 spot = road.position + road.direction * along;
            if (clear(spot)) {
                return spot;
            }
        }
    }
    // With every try blocked the nearest point is returned anyway, so a caller cannot take the
    // result as proof of free room.
    return road.position;
}

void RoadRecovery::MoveTruck(vehicle::VehicleController& truck, const std::string& reason) {
    engine::Transform& body = *truck.transform();
    const std::optional<RoadPoint> road = NearestRoadPoint(body.position(), body.forward());
    if (!road) {
        return;
    }
    const Vector3 spot = ClearSpot(*road, truckHalfSize, truckLift, body) + Vector3(0.0f, truckLift, 0.0f);
    const engine::Quaternion facing = engine::QuaternionMath::LookRotation(road->direction);
    // Speed and spin are zeroed too, or the truck would carry its fall or roll on from the new
    // spot.
    if (engine::Rigidbody* rigidbody = truck.body()) {
        rigidbody->SetPosition(spot);
        rigidbody->SetRotation(facing);
        rigidbody->SetVelocity(Vector3(0.0f));
        rigidbody->SetAngularVelocity(Vector3(0.0f));
    } else {
        body.SetPosition(spot);
        body.SetRotation(facing);
    }
    engine::Log::Info("Put back on the road at ({:.1f}, {:.1f}): {}", spot.x, spot.z, reason);
}

void RoadRecovery::MoveFirefighter(const std::string& reason) {
    if (HoseHeld()) {
        PutHoseBack();
    }
    engine::Transform& body = *player->transform();
    const std::optional<RoadPoint> road = NearestRoadPoint(body.position(), body.forward());
    if (!road) {
        return;
    }
    // The box's lift is 1.0 - 0.9 = 0.1 m, which centres it on his origin 1 m above the road.
    const Vector3 spot =
        ClearSpot(*road, kFirefighterHalfSize, firefighterLift - kFirefighterHalfSize.y, body) +
        Vector3(0.0f, firefighterLift, 0.0f);
    body.SetPosition(spot);
    body.SetRotation(engine::QuaternionMath::LookRotation(road->direction));
    MovementInput& input = *player->playerInput;
    // Fall speed gathered before the move would otherwise carry on after it.
    input.verticalVelocity = 0.0f;
    input.moveVector = Vector3(0.0f);
    input.desiredMoveDirection = Vector3(0.0f);
    engine::Log::Info("Put back on the road at ({:.1f}, {:.1f}): {}", spot.x, spot.z, reason);
}

void RoadRecovery::PutHoseBack() {
    UIManager& hud = *UIManager::Instance();
    // The jet would keep running from a nozzle that is no longer in his hands.
    if (engine::SceneObject* water = hud.waterImage.Get()) {
        CarInteraction* button = water->GetComponent<CarInteraction>();
        if (button && !button->canShoot) {
            button->ShootWater();
        }
    }
    player->DestroyRope();
    hud.EnableDisableWaterButton(false);
}

} // namespace game
