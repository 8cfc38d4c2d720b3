#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace vehicle {
class VehicleController;
}

namespace game {

class Abilities;

/// Puts what the player controls back on the nearest road point, facing along the road: the truck
/// while he drives it, the firefighter on foot. It happens on its own when that left the playable
/// area, fell below the ground, lies overturned, or is stuck (pushed on for `stuckSeconds` without
/// getting anywhere), and when asked (the HUD's road button, key R while driving). The move happens
/// behind a short fade on real time, so it works while the game is paused; the mission's timer,
/// fires and progress are left as they are. A firefighter holding the hose puts it back first.
class RoadRecovery : public engine::Component {
public:
    /// A stretch of road centre line, world metres.
    struct Segment {
        engine::Vector3 from{0.0f};
        engine::Vector3 to{0.0f};
    };
    /// A point on a road and the way along it.
    struct RoadPoint {
        engine::Vector3 position{0.0f};
        /// Unit length, level.
        engine::Vector3 direction{0.0f, 0.0f, 1.0f};
        /// Metres of the road behind and ahead of the point along `direction`.
        float behind = 0.0f;
        float ahead = 0.0f;
    };

    /// Road centre lines (set by the scene).
    std::vector<Segment> roads;
    /// Corners of the playable area on the ground plane, (x, z) (set by the scene).
    engine::Vector2 playMin{0.0f};
    engine::Vector2 playMax{0.0f};
    /// Below this height the truck or firefighter has fallen through the ground, metres.
    float lowestHeight = -3.0f;
    /// Seconds of game time pushed on without moving `stuckDistance` that count as stuck.
    float stuckSeconds = 5.0f;
    /// Metres the truck or firefighter must get from where it got stuck for the count to start again.
    float stuckDistance = 1.0f;
    /// Tilt of the truck from upright beyond which it lies overturned, degrees.
    float overturnedAngle = 70.0f;
    /// Seconds the truck must stay overturned: a hard bump tilts it for a moment only.
    float overturnedSeconds = 1.0f;
    /// Real seconds of the fade out, and again of the fade back in.
    float fadeSeconds = 0.25f;
    /// Heights over the road point the truck's and the firefighter's origins are put at, metres.
    float truckLift = 0.3f;
    float firefighterLift = 1.0f;
    /// Half size of the room a truck needs; a put-back slides along the road to the nearest clear spot.
    engine::Vector3 truckHalfSize{1.4f, 1.4f, 4.6f};
    /// Full-screen black faded in and out round the move (set by the scene; none shows no fade).
    engine::Ref<engine::CanvasGroup> curtain;
    /// The local firefighter; looked up whenever missing.
    engine::Ref<Abilities> player;

    /// Starts putting back what the player controls. False while a put-back runs, or when there is
    /// no firefighter or road.
    bool PutBackOnRoad();
    /// A put-back is under way (from the start of the fade out to the end of the fade in).
    bool putBackRunning() const { return running_; }
    /// The point of `roads` nearest `position` on the ground plane, its direction the way along the
    /// road closer to `heading`; none without roads.
    std::optional<RoadPoint> NearestRoadPoint(const engine::Vector3& position,
                                              const engine::Vector3& heading) const;

    void Update() override;
    void OnDisable() override;

private:
    bool Begin(const char* reason);
    engine::Routine PutBack(std::string reason);
    engine::Routine Fade(float from, float to);
    void SetCurtain(float alpha);
    void LookUpPlayer();
    /// The truck the player sits in, or null on foot.
    vehicle::VehicleController* DrivenTruck() const;
    bool HoseHeld() const;
    bool Inside(const engine::Vector3& position) const;
    /// Why the driven truck or the firefighter needs putting back this frame, or null.
    const char* TruckTrouble(vehicle::VehicleController& truck, float deltaTime);
    const char* FirefighterTrouble(float deltaTime);
    /// Counts pushed seconds at `position`; whether they reached `stuckSeconds`.
    bool Stuck(const engine::Vector3& position, bool pushing, float deltaTime);
    /// `road` moved along its road to where `halfSize` at `lift` overlaps nothing but `subject`.
    engine::Vector3 ClearSpot(const RoadPoint& road, const engine::Vector3& halfSize, float lift,
                              const engine::Transform& subject) const;
    void MoveTruck(vehicle::VehicleController& truck, const std::string& reason);
    void MoveFirefighter(const std::string& reason);
    void PutHoseBack();

    bool running_ = false;
    /// What the stuck and overturned counts were measured on.
    engine::Ref<engine::Transform> watched_;
    engine::Vector3 stuckAt_{0.0f};
    float stuckFor_ = 0.0f;
    float overturnedFor_ = 0.0f;
};

} // namespace game
