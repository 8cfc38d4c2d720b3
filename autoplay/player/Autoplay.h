#pragma once

#include "autoplay/player/AutoplayDevice.h"
#include "autoplay/player/AutoplayDriver.h"
#include "autoplay/player/AutoplayFireStep.h"
#include "autoplay/player/AutoplayHands.h"
#include "autoplay/player/AutoplayPacer.h"
#include "autoplay/player/AutoplayPlan.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputInjector;
}

namespace Cindral {
class FlammableObject;
class RaycastExtinguish;
} // namespace Cindral

namespace content {

/// The built-in player: plays the game through its own controls only (taps on the HUD and menu
/// buttons, the stick, the mouse turning the view, the driving keys), finding what it needs by the names,
/// tags and types the scenes use. Its plan: the tutorial when the game opens it, then per mission the map, a
/// new mission, the start, the truck, the drive along the route, the hose, every fire, the reward and the way
/// back to the menu. One log line per milestone ("Autoplay: <milestone>").
///
/// A world service: it outlives every scene change of the run and acts once a frame, after the
/// frame's updates, so what it decides is seen as input in the next frame.
class Autoplay : public engine::WorldService {
public:
    /// Real seconds each kind of milestone may take.
    static constexpr float kMenuStep_s = 30.0f;
    static constexpr float kWalk_s = 90.0f;
    static constexpr float kDrive_s = 300.0f;
    static constexpr float kFire_s = 180.0f;
    /// Ground distance from the site at which the truck stops, metres.
    static constexpr float kNearSite_m = 6.0f;
    /// Ground distance from a burning object under which the firefighter stops to spray, metres.
    static constexpr float kSprayDistance_m = 5.0f;

    explicit Autoplay(engine::World& world);
    ~Autoplay() override;
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Plays with `device` only, at a person's pace, from now on; call before Begin. Its events enter
    /// through `injector` (a window's own event queue), which must outlive the run, or else through
    /// the world's scripted input. `Any` keeps the player's own mix.
    void Use(AutoplayDevice device, engine::InputInjector* injector = nullptr);
    /// Starts the run: the tutorial if the game shows it, then `missions` missions (at least 1).
    void Begin(int missions);
    /// Starts a run of just `steps`, in order (a part of the game played on its own).
    void Play(std::vector<AutoplayStep> steps);
    /// The run so far; finished once every milestone was reached or one failed.
    const AutoplayResult& result() const { return plan_.result(); }
    AutoplayPlan& plan() { return plan_; }

    /// The milestones, each one step of the plan (public so each can be played on its own).
    AutoplayStep FirstScene();
    AutoplayStep OpenMap();
    AutoplayStep PickMission();
    AutoplayStep StartMission();
    AutoplayStep EnterTruck();
    AutoplayStep DriveToSite();
    AutoplayStep LeaveTruck();
    /// Turns the view until the tutorial's look-around prompt is ticked off.
    AutoplayStep LookAround();
    AutoplayStep TakeHose();
    AutoplayStep PutOutFire(int count);
    AutoplayStep WinMission();
    AutoplayStep CollectReward();
    AutoplayStep BackInMenu();
    AutoplayStep FinishTutorial();

private:
    void Frame();
    /// Notes where the hose's jet points, at the moment its sweeps see it.
    void WatchJet();
    void AddMission();
    /// Taps the named active widget (or `widget`) unless a tap was made in the last moment.
    bool Tap(const engine::Ref<engine::SceneObject>& widget);
    /// Does the HUD's `action` (shown as `button`) unless a tap was made in the last moment.
    bool Act(AutoplayHands::Action action, const engine::Ref<engine::SceneObject>& button);
    /// Walks the firefighter toward `target` with the stick; true (stick released) once under `stop`.
    bool WalkTo(engine::Vector3 target, float stop);
    /// Walks toward `target` as WalkTo does, but when no ground is gained for a while he walks round
    /// what stops him (the truck he just left, say) before heading on.
    void WalkRoundTo(engine::Vector3 target);
    /// The corners of a way from `from` past what stands between it and `target`, or a step aside
    /// (alternating sides) when nothing can be told.
    std::vector<engine::Vector3> WayPast(engine::Vector3 from, engine::Vector3 target);
    /// True once the stick (or the walking keys it reads) has glided back to rest; a tap before then
    /// counts as still walking.
    static bool StickAtRest();
    /// One frame of walking toward `target` until the button `shown` is up (and, on a device, `left`
    /// metres by the game's measure are within reach), then (stick at rest) doing its `action`; true
    /// once done.
    bool WalkAndAct(engine::Vector3 target, AutoplayHands::Action action,
                    const engine::Ref<engine::SceneObject>& shown, float left);
    /// One frame of putting out the nearest burning object: turn the view to it, walk up, aim the
    /// jet, water on until it is out, water off; true once done with it.
    bool FightFire();
    /// Moves the fire fight on to `step`, logging the change at debug level.
    void GoTo(AutoplayFireStep step);
    /// The fire fight's steps, one frame each (see AutoplayFireStep). PickFire is true when nothing burns.
    bool PickFire(engine::Vector3 from);
    void FaceStand(engine::Vector3 from, engine::Vector3 target, float stop);
    void WalkToStand(engine::Vector3 from, engine::Vector3 target, float stop);
    /// Plans the way round what keeps him from `target`: its near corners, or a step aside.
    void StartDetour(engine::Vector3 from, engine::Vector3 target);
    void FaceDetour(engine::Vector3 from);
    void WalkDetour(engine::Vector3 from);
    void AimFromStand(const Cindral::FlammableObject& fire, engine::Vector3 from);
    void Settle(const Cindral::FlammableObject& fire);
    void Spray(const Cindral::FlammableObject& fire);
    void WaterOffToMove(const Cindral::FlammableObject& fire, engine::Vector3 from);
    /// True once the water is off (or the mission won) and the fire fight can end.
    bool WaterOffDone();
    /// One frame of turning the view (stick up) toward `target` seen from `from`; true once facing it.
    bool FaceView(engine::Vector3 from, engine::Vector3 target);
    /// One frame of turning and tilting the view (stick up) until the hose's jet reaches `fire`; true
    /// once it does.
    bool AimJet(const Cindral::FlammableObject& fire);
    /// Chooses the spot to spray `fire` from, nearest `from` and not one tried before.
    void PickStand(const Cindral::FlammableObject& fire, engine::Vector3 from);
    engine::Ref<engine::SceneObject> Firefighter();
    std::string Where();

    engine::World& world_;
    engine::World::HookId hook_ = 0;
    engine::World::HookId jetHook_ = 0;
    /// The hose's jet as the last physics step saw it.
    engine::Ref<Cindral::RaycastExtinguish> jet_;
    /// Handle of the scene `jet_` was looked up in; every load has a new one.
    int jetScene_ = -1;
    bool jetSeen_ = false;
    engine::Vector3 jetOrigin_{0.0f};
    engine::Vector3 jetAlong_{0.0f, 1.0f, 0.0f};
    /// The pace of a device's events, and the hands of the device played with.
    std::unique_ptr<AutoplayPacer> pacer_;
    std::unique_ptr<AutoplayHands> hands_;
    AutoplayDevice device_ = AutoplayDevice::Any;
    AutoplayPlan plan_;
    bool begun_ = false;
    bool letGo_ = false;
    float tapCooldown_ = 0.0f;
    float dt_ = 0.0f;
    engine::Ref<engine::SceneObject> firefighter_;
    /// How far the running step has got; every step starts at 0 and leaves it at 0 when reached.
    int phase_ = 0;
    /// How far the fight with the current fire has got; back at PickFire when it is done.
    AutoplayFireStep fireStep_ = AutoplayFireStep::PickFire;
    int waitFrames_ = 0;
    AutoplayDriver driver_;
    /// The burning object being fought, and the spot he sprays it from.
    engine::Ref<engine::SceneObject> fire_;
    std::optional<engine::Vector3> stand_;
    /// Spots given up on for this fire, and how long he has been aiming from this one.
    std::vector<engine::Vector3> triedStands_;
    float aiming_s_ = 0.0f;
    /// On foot: where the last headway was measured from and how long ago, and the corners of the
    /// way round an obstacle still to walk (or a step aside, alternating sides).
    engine::Vector3 walkedFrom_{0.0f};
    float sinceHeadway_s_ = 0.0f;
    std::vector<engine::Vector3> detour_;
    float detourSide_ = 1.0f;
    /// The same for walks to the truck's door or hose point.
    engine::Vector3 roundFrom_{0.0f};
    float roundFor_s_ = 0.0f;
    std::vector<engine::Vector3> round_;
    /// Which of the aiming heights is being tried on the fire.
    std::size_t aimLift_ = 0;
    int goldBefore_ = 0;
    int pickedMission_ = 0;
};

} // namespace content
