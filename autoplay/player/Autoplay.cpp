/*
 * Plays the game through by queueing steps in a plan, each with a check repeated until it returns
 * true and a text telling where things stand. The physics hook records where the jet is and
 * points, then the animation hook ticks the plan and advances the hands, which turn a step's
 * wishes into input. Steps share the tap pause, `phase_` and the frame counter, so a step that
 * uses `phase_` must put it back to 0 before it ends. `Use` has to come before `Begin` or `Play`,
 * as all three do nothing once a plan has begun.
 */
#include "autoplay/player/Autoplay.h"

#include "autoplay/player/AutoplayFireStep.h"
#include "autoplay/player/AutoplayGamepadHands.h"
#include "autoplay/player/AutoplayKeyboardMouseHands.h"
#include "autoplay/player/AutoplayScriptedHands.h"
#include "autoplay/player/AutoplaySite.h"
#include "autoplay/player/AutoplaySteering.h"
#include "autoplay/player/AutoplayStreets.h"
#include "autoplay/player/AutoplayTouchHands.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/fire/FlammableObject.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Joystick.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/Tutorial.h"
#include "game/missions/TutorialGuide.h"
#include "game/missions/UIWinScript.h"
#include "game/progression/SaveSystem.h"
#include "game/truck/CarExtentions.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/MainMenu.h"
#include "game/ui/QuestUIItem.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace content {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Busy = game::CarPartProperties::PartState;

/// Seconds between two taps, long enough for the game to answer the first.
constexpr float kTapPause_s = 1.0f;
/// Degrees off the fire the jet may point, the view before walking to it, and the view while
/// walking before he stops to turn it again.
constexpr float kAimDeadZone = 2.0f;
constexpr float kFaceDeadZone = 5.0f;
// Kept well above `kFaceDeadZone`: he sets off at less than 5 degrees off and stops only beyond
// 20, so a small swing of the view on the way does not make him halt and turn again and again.
constexpr float kOffCourse = 20.0f;
/// On foot: metres he must cover within `kNoHeadway_s` seconds before he steps round what stops
/// him, and how far he steps aside.
constexpr float kHeadway_m = 1.0f;
// Together with `kHeadway_m` this takes anything slower than about a third of a metre per second
// for being held up.
constexpr float kNoHeadway_s = 3.0f;
constexpr float kDetour_m = 4.0f;
/// Looking for what stops him: how far ahead, and the room he keeps from its corners on the way
/// round, metres.
constexpr float kBlockerReach_m = 3.0f;
constexpr float kBlockerMargin_m = 1.2f;
/// How close to his spray spot will do, metres.
constexpr float kStandReached_m = 0.8f;
/// Seconds of aiming without the jet reaching the fire before he tries another spot.
constexpr float kAimGiveUp_s = 8.0f;
/// "Mouse X" per degree of turn still to go and "Mouse Y" per degree of tilt, each frame, and the most
/// of each: the view turns by the distance dragged in a frame, and these close about a tenth of the
/// way to the target per frame, quick without overshooting.
constexpr float kDragPerDegree = 0.077f;
constexpr float kTiltPerDegree = 0.34f;
// Reached at 50 degrees to go (50 * 0.077 = 3.85). Beyond that the view turns at a steady rate,
// below it the turn slows as the target comes near.
constexpr float kMaxDrag = 3.85f;
// Reached at about 7.5 degrees of tilt to go (7.5 * 0.34 = 2.55).
constexpr float kMaxTilt = 2.56f;
/// Heights above the first choice tried in turn when something solid shields that spot, metres.
constexpr std::array<float, 4> kAimLifts_m{0.0f, 1.0f, 2.0f, -0.5f};
/// Frames the firefighter stands aimed before the water goes on, so the hose settles.
constexpr int kAimSettleFrames = 30;
/// Frames after getting out before walking, while the firefighter takes his place.
constexpr int kOutSettleFrames = 10;
/// Metres from a door or the hose within which the game takes it without walking him there.
constexpr float kWithinReach_m = 0.45f;
/// Below this the truck stands, km/h.
constexpr float kStopped_kmh = 0.5f;
/// Metres from the site within which a truck that cannot get on is left to walk the rest.
constexpr float kWalkFromStuck_m = 40.0f;

int ActiveScene() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

bool InGame() {
    const int scene = ActiveScene();
    return scene == game::GameManager::TUTORIAL || scene == game::GameManager::OPEN_WORLD;
}

Ref<SceneObject> Named(const char* name) {
    return engine::Find::ByName(name);
}

/// A HUD widget's button component, read for its state only.
game::CarInteraction* ButtonOf(const Ref<SceneObject>& widget) {
    // Passes a missing widget on as null, so a caller can ask for a button in any scene and has to
    // test the result just once.
    return widget ? widget->GetComponent<game::CarInteraction>() : nullptr;
}

Ref<SceneObject> CarButton() {
    // The UI manager is asked for in the two game scenes only. Elsewhere this is null, which
    // callers take as a button that is not shown, and the same goes for the next getters.
    return InGame() ? game::UIManager::Instance()->carImage : nullptr;
}
Ref<SceneObject> HoseButton() {
    return InGame() ? game::UIManager::Instance()->hoseImage : nullptr;
}
Ref<SceneObject> WaterButton() {
    return InGame() ? game::UIManager::Instance()->waterImage : nullptr;
}
Ref<SceneObject> WinScreen() {
    return InGame() ? game::UIWinScript::Instance()->WinUI : nullptr;
}
Ref<SceneObject> TutorialWindow() {
    // The window is searched for in the tutorial scene alone, which spares the other scenes a
    // search that could find nothing of use.
    const game::Tutorial* tutorial =
        ActiveScene() == game::GameManager::TUTORIAL ? engine::Find::ObjectOfType<game::Tutorial>() : nullptr;
    return tutorial ? tutorial->completeWindow : nullptr;
}
/// The mission's win screen or the tutorial's completion window is up.
bool Won() {
    // Both are fetched because the tutorial scene counts as a game scene too, so either of them
    // may be the one that shows the end.
    const Ref<SceneObject> win = WinScreen();
    const Ref<SceneObject> window = TutorialWindow();
    return (win && win->activeInHierarchy()) || (window && window->activeInHierarchy());
}

bool HoseHeld() {
    // The hose counts as held while its own button reports the busy state. Outside the game scenes
    // there is no button, and so no hose.
    const game::CarInteraction* button = ButtonOf(HoseButton());
    return button && button->currentPart == Busy::Busy;
}

std::string Format(Vector3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

} // namespace

// Starts out with the scripted hands, which `Use` can exchange before the plan begins. Both hooks
// capture `this` and run from now on, even before `Begin`, so the object must stay where it is
// until the destructor has removed them.
Autoplay::Autoplay(engine::World& world)
    : world_(world),
      hands_(std::make_unique<AutoplayScriptedHands>(world.Service<engine::InputSystem>().scripted())) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::Animate, [this] { Frame(); });
    jetHook_ = world_.AddPhaseHook(engine::FramePhase::PhysicsStep, [this] { WatchJet(); });
}

void Autoplay::WatchJet() {
    // Read where the physics steps see the jet, as its sweeps do; later in the frame the arms are
    // still being posed.
    // Looked up once per scene, switched off or not: a search over every object each physics step
    // costs more than the rest of the player together.
    const int scene = world_.scenes().GetActiveScene()->handle();
    // A search that finds nothing is remembered as well, so a scene without a jet is not searched
    // again at each physics step.
    if (scene != jetScene_) {
        jetScene_ = scene;
        jet_ = InGame() ? engine::Find::ObjectOfTypeIncludingInactive<Cindral::RaycastExtinguish>() : nullptr;
    }
    // While the jet is switched off, the origin and direction keep their last values. Whoever
    // reads them has to test `jetSeen_` first, as `AimJet` and `PickStand` do.
    jetSeen_ = jet_ && jet_->gameObject()->activeInHierarchy();
    if (jetSeen_) {
        jetOrigin_ = jet_->transform()->position() + jet_->startOffset;
        jetAlong_ = jet_->transform()->up();
    }
}

Autoplay::~Autoplay() {
    world_.RemovePhaseHook(hook_);
    world_.RemovePhaseHook(jetHook_);
}

// Queues the first-scene step and then ten steps for each mission, so two missions make 21 entries
// before any are inserted along the way. A count of 0 or less still plays one mission.
void Autoplay::Begin(int missions) {
    if (begun_) {
        return;
    }
    begun_ = true;
    plan_.Add(FirstScene());
    for (int i = 0; i < std::max(missions, 1); ++i) {
        AddMission();
    }
}

// Plays the given steps and nothing else: neither the first-scene step nor a mission is put before
// or after them. The steps must therefore cope with whatever scene they start in.
void Autoplay::Play(std::vector<AutoplayStep> steps) {
    if (begun_) {
        return;
    }
    begun_ = true;
    for (AutoplayStep& step : steps) {
        plan_.Add(std::move(step));
    }
}

void Autoplay::AddMission() {
    // The elements of an initializer list are const, so each step is copied into the loop variable
    // and that copy is moved into the plan.
    for (AutoplayStep step :
         {OpenMap(), PickMission(), StartMission(), EnterTruck(), DriveToSite(), LeaveTruck(), TakeHose()}) {
        plan_.Add(std::move(step));
    }
    // The fires come right after the hose, once the running mission says how many there are.
    plan_.Add(WinMission());
    plan_.Add(CollectReward());
    plan_.Add(BackInMenu());
}

void Autoplay::Frame() {
    if (!begun_) {
        return;
    }
    if (plan_.result().finished()) {
        // The controls are let go once after the last step, whether the run passed or failed. The
        // hands are still advanced in each later frame, so they go on working after the plan has
        // stopped.
        if (!letGo_) {
            hands_->LetGo();
            letGo_ = true;
        }
        hands_->Advance(engine::Time::unscaledDeltaTime());
        return;
    }
    // Unscaled time keeps the plan and the tap pause running while the game is paused or slowed by
    // its time scale.
    dt_ = engine::Time::unscaledDeltaTime();
    tapCooldown_ = std::max(0.0f, tapCooldown_ - dt_);
    // Whatever the chosen device lacks ends the run with that reason, in place of a step that
    // waits for input which cannot come.
    if (const std::string missing = hands_->missing(); !missing.empty()) {
        plan_.Fail(fmt::format("with --input {}: {}", AutoplayDeviceName(device_), missing));
    }
    // The plan goes first, so that what a step asks for in this frame is already set when the
    // hands advance. The other way round each wish would wait a frame.
    plan_.Tick(dt_);
    hands_->Advance(dt_);
}

// The pause starts only when a press was accepted, so a widget that cannot be pressed yet is tried
// again in the next frame. False means just "not now", and steps call this frame after frame until
// the game shows the effect.
bool Autoplay::Tap(const Ref<SceneObject>& widget) {
    if (tapCooldown_ > 0.0f || !hands_->Press(widget)) {
        return false;
    }
    tapCooldown_ = kTapPause_s;
    return true;
}

// Shares its pause with `Tap`: after an accepted press of either kind, both refuse for a second.
// This matters for the water, where a second press soon after the first would be taken as another
// order.
bool Autoplay::Act(AutoplayHands::Action action, const Ref<SceneObject>& button) {
    if (tapCooldown_ > 0.0f || !hands_->Act(action, button)) {
        return false;
    }
    tapCooldown_ = kTapPause_s;
    return true;
}

// Exchanges the scripted hands for a set that plays one device, with its events going through the
// pacer. `Any` leaves the scripted hands in place, and so does a call made after the plan has
// begun.
void Autoplay::Use(AutoplayDevice device, engine::InputInjector* injector) {
    if (begun_ || device == AutoplayDevice::Any) {
        return;
    }
    // The pacer's callback keeps a reference to this target, so an injector passed in has to live
    // as long as the pacer does.
    engine::InputInjector& into = injector ? *injector : world_.Service<engine::InputSystem>().scripted();
    pacer_ =
        std::make_unique<AutoplayPacer>([&into](const engine::InputEvent& event) { into.Inject(event); });
    device_ = device;
    switch (device) {
    case AutoplayDevice::KeyboardMouse:
        hands_ = std::make_unique<AutoplayKeyboardMouseHands>(*pacer_);
        break;
    case AutoplayDevice::Touch:
        hands_ = std::make_unique<AutoplayTouchHands>(*pacer_);
        break;
    case AutoplayDevice::Gamepad:
        hands_ = std::make_unique<AutoplayGamepadHands>(*pacer_);
        break;
    case AutoplayDevice::Any:
        break;
    }
}

// Keeps the object once found, because he is switched off while he sits in the truck and a new
// search for active objects would miss him. Outside the game scenes it searches on each call, so
// that a firefighter from an earlier scene is not handed out.
Ref<SceneObject> Autoplay::Firefighter() {
    if (!firefighter_ || !InGame()) {
        game::MovementInput* movement = engine::Find::ObjectOfType<game::MovementInput>();
        firefighter_ = movement ? movement->gameObject() : nullptr;
    }
    return firefighter_;
}

// Pushes the stick for this frame and tells whether he is within `stop` metres on the flat; height
// plays no part. False can also mean that the player, the stick or the camera is missing, in which
// case the stick is let go. With a `stop` of 0 it never reports arrival, since no distance is
// below 0.
bool Autoplay::WalkTo(Vector3 target, float stop) {
    const Ref<SceneObject> player = Firefighter();
    const Ref<game::Joystick> stick = game::Joystick::Current();
    const engine::Camera* camera = engine::Camera::main();
    if (!player || !stick || !camera) {
        hands_->ReleaseStick();
        return false;
    }
    const Vector3 from = player->transform()->position();
    if (AutoplaySteering::FlatDistance(from, target) < stop) {
        hands_->ReleaseStick();
        return true;
    }
    // The stick works relative to the view, so the way to the target is expressed in the camera's
    // forward and right directions and worked out anew each frame.
    const engine::Transform& view = *camera->transform();
    hands_->Stick(stick->gameObject(),
                  AutoplaySteering::StickToward(from, target, view.forward(), view.right()));
    return false;
}

// Walks to the target without turning the view first and finds a way round when he gets stuck. It
// never reports arrival: `WalkAndAct` decides when he is close enough and then clears the way
// round.
void Autoplay::WalkRoundTo(Vector3 target) {
    const Ref<SceneObject> player = Firefighter();
    if (!player) {
        hands_->ReleaseStick();
        return;
    }
    const Vector3 from = player->transform()->position();
    // The mark moves on only after more than a metre. At 1.2 m from it the clock starts again from
    // 0, at 0.4 m it runs on, and past three seconds a new way is planned. That way leads to the
    // next waypoint if there is one, and it replaces the waypoints still left.
    if (AutoplaySteering::FlatDistance(from, roundFrom_) > kHeadway_m) {
        roundFrom_ = from;
        roundFor_s_ = 0.0f;
    } else if ((roundFor_s_ += dt_) > kNoHeadway_s) {
        // Pressed against something well before the game's own "stuck" rule would put him back on
        // the road, right beside it again.
        round_ = WayPast(from, round_.empty() ? target : round_.front());
        roundFrom_ = from;
        roundFor_s_ = 0.0f;
    }
    // Without waypoints he heads for the target itself, and the 0 keeps him pushing until the
    // caller stops him. With waypoints each one is dropped at less than a metre, and the target
    // has its turn once the list is empty.
    if (round_.empty()) {
        WalkTo(target, 0.0f);
    } else if (WalkTo(round_.front(), kHeadway_m)) {
        round_.erase(round_.begin());
    }
}

// Demands exact zeros both from the raw stick and from the smoothed axes, so callers may have to
// wait some frames after letting go. Without a stick it is false, which keeps him from turning or
// pressing while the controls are not there.
bool Autoplay::StickAtRest() {
    const Ref<game::Joystick> stick = game::Joystick::Current();
    // The keys walk through the stick's reading too, gliding back to rest after they are let go.
    return stick && glm::length(stick->inputVector) == 0.0f && stick->Horizontal() == 0.0f &&
           stick->Vertical() == 0.0f;
}

bool Autoplay::WalkAndAct(Vector3 target, AutoplayHands::Action action, const Ref<SceneObject>& shown,
                          float left) {
    // On a device he walks all the way up first: once the button is pressed the game carries him
    // the rest only as fast as the stick is pushed, and a person's stick is let go to press it.
    const bool walkOn = device_ != AutoplayDevice::Any && left > kWithinReach_m;
    // With the scripted hands a button that is shown is enough, even from 2 m away. With a device,
    // 2.0 m is more than 0.45 m, so he walks on although the button is already there.
    if (!shown || !shown->activeSelf() || walkOn) {
        WalkRoundTo(target);
        return false;
    }
    // Whatever way round was under way ends here, or its leftover points would lead the next walk
    // astray.
    round_.clear();
    roundFor_s_ = 0.0f;
    hands_->ReleaseStick();
    // The press waits until the stick has come to rest and is tried each frame. True comes back in
    // the one frame in which it was accepted, and the callers move to their next phase on that.
    return StickAtRest() && Act(action, shown);
}

// Turns the view on the spot, a bit each frame, and returns true once it is less than 5 degrees
// off. The stick has to be at rest first, so that he does not walk while turning. Without a camera
// the turn counts as 0 and the view as facing the target.
bool Autoplay::FaceView(Vector3 from, Vector3 target) {
    if (!StickAtRest()) {
        hands_->ReleaseStick();
        return false;
    }
    const engine::Camera* camera = engine::Camera::main();
    const float turn =
        camera ? AutoplaySteering::TurnToward(camera->transform()->forward(), from, target) : 0.0f;
    if (std::abs(turn) < kFaceDeadZone) {
        hands_->ReleaseDrag();
        return true;
    }
    // The sign of the angle gives the direction. 20 degrees to go drag 1.54, while 80 would drag
    // 6.16 and are held to 3.85.
    hands_->Drag(std::clamp(turn * kDragPerDegree, -kMaxDrag, kMaxDrag));
    return false;
}

// Swings the jet towards the fire for one frame and returns true when it points at the aim point
// and also reaches this very fire. It is called before the water is on as well as during the
// spraying, as it goes by the jet's direction and not by the water.
bool Autoplay::AimJet(const Cindral::FlammableObject& fire) {
    if (!StickAtRest()) {
        hands_->ReleaseStick();
        return false;
    }
    const Ref<Cindral::RaycastExtinguish> jet = Cindral::RaycastExtinguish::Instance();
    // With the jet switched off there is no direction to correct, so he waits.
    if (!jetSeen_) {
        return false;
    }
    const Vector3 origin = jetOrigin_;
    const Vector3 along = jetAlong_;
    // The index runs round the list, so the lifts tried are 0, 1, 2, -0.5 and then 0 again. It
    // keeps its value between frames and goes back to 0 with each new spot.
    const Vector3 target = AutoplaySite::AimPoint(fire, origin.y) +
                           Vector3(0.0f, kAimLifts_m[aimLift_ % kAimLifts_m.size()], 0.0f);
    // Uses the jet's own radius, reach and mask, so the answer is what the jet would meet along
    // its present direction.
    const auto reached = Cindral::RaycastExtinguish::SweepForFlammable(origin, jet->raycastRadius, along,
                                                                       jet->maxDist, jet->mask);
    const float turn = AutoplaySteering::TurnToward(along, origin, target);
    const float tilt = AutoplaySteering::PitchToward(along, origin, target);
    // Square on the fire's middle, not just grazing it: the jet sways a little with the arms.
    const bool onTarget = std::abs(turn) < kAimDeadZone && std::abs(tilt) < kAimDeadZone;
    // Both conditions are needed: the angle alone would accept a fire behind a wall, and the sweep
    // alone would accept a graze or, without the comparison, some other burning object.
    if (onTarget && reached && reached->flammable == &fire) {
        hands_->ReleaseDrag();
        return true;
    }
    if (onTarget) {
        // Pointed right at it and still not reaching it (a trunk or a sill in the way): try higher.
        ++aimLift_;
    }
    // Turn and tilt are corrected separately, and each rests once it is within 2 degrees. A tilt
    // of 5 degrees drags 1.7, while one of 10 would drag 3.4 and is held to 2.56.
    hands_->Drag(
        std::abs(turn) < kAimDeadZone ? 0.0f : std::clamp(turn * kDragPerDegree, -kMaxDrag, kMaxDrag),
        std::abs(tilt) < kAimDeadZone ? 0.0f : std::clamp(tilt * kTiltPerDegree, -kMaxTilt, kMaxTilt));
    return false;
}

// Chooses a spot to spray from and starts the aiming afresh. It serves for the first spot as well
// as for each change, and the caller has to send him to face the new spot afterwards.
void Autoplay::PickStand(const Cindral::FlammableObject& fire, Vector3 from) {
    // The spot being given up joins the tried ones before the search, so that the search knows of
    // it and need not offer it again.
    if (stand_) {
        triedStands_.push_back(*stand_);
    }
    const Ref<Cindral::RaycastExtinguish> jet = Cindral::RaycastExtinguish::Instance();
    // The third argument is his own height minus the jet's: standing at 0 m with the jet at 1.2 m
    // it is -1.2, and it is 0 while the jet has not been seen. The result may be empty, and then
    // `FightFire` goes by the fire itself.
    stand_ = AutoplaySite::StandPoint(fire, from, jetSeen_ ? from.y - jetOrigin_.y : 0.0f,
                                      jet ? jet->raycastRadius : 0.1f, triedStands_);
    aiming_s_ = 0.0f;
    aimLift_ = 0;
}

// Runs one frame of the work on a fire and returns true when the plan may go on. `fireStep_` holds
// the place between frames, and each handler leaves it through `GoTo`, so that at most one handler
// runs in a frame.
bool Autoplay::FightFire() {
    const Ref<SceneObject> player = Firefighter();
    if (!player) {
        return false;
    }
    const Vector3 from = player->transform()->position();
    // True means that nothing burns any more, and the step ends without a fire. Otherwise a fire
    // and a spot have been chosen and this same frame goes on with facing the spot.
    if (fireStep_ == AutoplayFireStep::PickFire && PickFire(from)) {
        return true;
    }
    // `fire_` is set at this point: `PickFire` has just filled it, and wherever it is cleared the
    // step goes back to `PickFire`.
    const auto& fire = *fire_->GetComponent<Cindral::FlammableObject>();
    // Without a clear spot to stand on he walks straight up to the fire and sprays from close by.
    const Vector3 target = stand_ ? *stand_ : fire_->transform()->position();
    const float stop = stand_ ? kStandReached_m : kSprayDistance_m;
    if (AutoplayFireStepBeforeWater(fireStep_) && (fire.extinguished || !fire.onFire)) {
        // Out before he got to it (spread water, burnt down): on to the next one.
        hands_->ReleaseStick();
        hands_->ReleaseDrag();
        GoTo(AutoplayFireStep::PickFire);
        fire_ = nullptr;
        // With other fires left the plan's step stays open and the next frame picks one of them,
        // so a fire that went out by itself is not counted as his.
        return AutoplaySite::Burning().empty();
    }
    switch (fireStep_) {
    // Cannot be the step here, since `PickFire` above has either returned or moved on to
    // `FaceStand`.
    case AutoplayFireStep::PickFire:
        break;
    case AutoplayFireStep::FaceStand:
        FaceStand(from, target, stop);
        break;
    case AutoplayFireStep::WalkToStand:
        WalkToStand(from, target, stop);
        break;
    case AutoplayFireStep::FaceDetour:
        FaceDetour(from);
        break;
    case AutoplayFireStep::WalkDetour:
        WalkDetour(from);
        break;
    case AutoplayFireStep::Aim:
        AimFromStand(fire, from);
        break;
    case AutoplayFireStep::Settle:
        Settle(fire);
        break;
    case AutoplayFireStep::Spray:
        Spray(fire);
        break;
    case AutoplayFireStep::WaterOffToMove:
        WaterOffToMove(fire, from);
        break;
    case AutoplayFireStep::WaterOffDone:
        // The only handler whose result can end the plan's step; the others just move `fireStep_`
        // on.
        return WaterOffDone();
    }
    return false;
}

// Handlers may ask for the step they are already in. Only a real change is logged, which keeps the
// log to one line for each move.
void Autoplay::GoTo(AutoplayFireStep step) {
    if (step != fireStep_) {
        engine::Log::Debug("Autoplay: fire step {}", AutoplayFireStepName(step));
    }
    fireStep_ = step;
}

// Takes the burning object that is nearest on the flat and finds a first spot for it. Returns true
// only when nothing burns, and leaves the step as it is in that case.
bool Autoplay::PickFire(Vector3 from) {
    const std::vector<Cindral::FlammableObject*> burning = AutoplaySite::Burning();
    if (burning.empty()) {
        return true;
    }
    const auto nearest = std::min_element(burning.begin(), burning.end(), [from](auto* a, auto* b) {
        return AutoplaySteering::FlatDistance(a->transform()->position(), from) <
               AutoplaySteering::FlatDistance(b->transform()->position(), from);
    });
    fire_ = (*nearest)->gameObject();
    aimLift_ = 0;
    // Has to be emptied before `PickStand`, which would otherwise enter the last fire's spot among
    // the tried ones of this fire.
    stand_.reset();
    triedStands_.clear();
    PickStand(**nearest, from);
    GoTo(AutoplayFireStep::FaceStand);
    return false;
}

// Turns him towards the spot before he walks, and goes straight to aiming if he is there already.
// The headway mark is set as he sets off, so that time spent turning does not count as being
// stuck.
void Autoplay::FaceStand(Vector3 from, Vector3 target, float stop) {
    if (AutoplaySteering::FlatDistance(from, target) < stop) {
        GoTo(AutoplayFireStep::Aim);
    } else if (FaceView(from, target)) {
        walkedFrom_ = from;
        sinceHeadway_s_ = 0.0f;
        GoTo(AutoplayFireStep::WalkToStand);
    }
}

// The order of the tests matters: arrival comes first, then the view, then headway. The clock for
// being stuck runs only in frames where none of the others applied.
void Autoplay::WalkToStand(Vector3 from, Vector3 target, float stop) {
    const engine::Camera* camera = engine::Camera::main();
    const float offCourse =
        camera ? AutoplaySteering::TurnToward(camera->transform()->forward(), from, target) : 0.0f;
    if (WalkTo(target, stop)) {
        GoTo(AutoplayFireStep::Aim);
    } else if (std::abs(offCourse) > kOffCourse) {
        hands_->ReleaseStick();
        GoTo(AutoplayFireStep::FaceStand);
    } else if (AutoplaySteering::FlatDistance(from, walkedFrom_) > kHeadway_m) {
        walkedFrom_ = from;
        sinceHeadway_s_ = 0.0f;
    } else if ((sinceHeadway_s_ += dt_) > kNoHeadway_s) {
        StartDetour(from, target);
    }
}

void Autoplay::StartDetour(Vector3 from, Vector3 target) {
    // Round the near end of what stands in the way when he can tell what it is, else a step aside,
    // one side and then the other.
    hands_->ReleaseStick();
    detour_ = WayPast(from, target);
    walkedFrom_ = from;
    // The walk round gets its own three seconds, counted from here.
    sinceHeadway_s_ = 0.0f;
    GoTo(AutoplayFireStep::FaceDetour);
}

// Returns the points to walk through, one after the other, and at least one of them: if no blocker
// is found, or no way round it, a single side step is made up. `FaceDetour` and `WalkDetour` rely
// on this when they read the first point without a test.
std::vector<Vector3> Autoplay::WayPast(Vector3 from, Vector3 target) {
    std::vector<Vector3> way;
    if (const std::optional<engine::Bounds> blocker = AutoplaySite::Blocker(from, target, kBlockerReach_m)) {
        way = AutoplaySteering::WayRound(*blocker, from, target, kBlockerMargin_m);
    }
    if (way.empty()) {
        // Turned over before it is used, so that two side steps in a row go to opposite sides.
        detourSide_ = -detourSide_;
        const Vector3 ahead = target - from;
        // Half the way ahead plus a full share sideways, brought to 4 m. From the origin with the
        // target 10 m along z and a side of 1, the sum is (10, 0, 5) and the point lies at about
        // (3.6, 0, 1.8). Height is left out, so the point is level with him.
        way.push_back(from + glm::normalize(Vector3(ahead.x, 0.0f, ahead.z) * 0.5f +
                                            Vector3(ahead.z, 0.0f, -ahead.x) * detourSide_) *
                                 kDetour_m);
    }
    return way;
}

// Each leg of the detour begins with a turn on the spot, just as the straight walk does.
void Autoplay::FaceDetour(Vector3 from) {
    if (FaceView(from, detour_.front())) {
        GoTo(AutoplayFireStep::WalkDetour);
    }
}

// Walks to the first point of the detour, then faces the next one, or the spot again after the
// last.
void Autoplay::WalkDetour(Vector3 from) {
    if (AutoplaySteering::FlatDistance(from, walkedFrom_) > kHeadway_m) {
        walkedFrom_ = from;
        sinceHeadway_s_ = 0.0f;
    }
    if (WalkTo(detour_.front(), kHeadway_m)) {
        detour_.erase(detour_.begin());
        // Decided after the erase, so an empty list means the point just reached was the last.
        GoTo(detour_.empty() ? AutoplayFireStep::FaceStand : AutoplayFireStep::FaceDetour);
    } else if ((sinceHeadway_s_ += dt_) > kNoHeadway_s) {
        hands_->ReleaseStick();
        // Held up on the detour as well, he gives up the rest of it and tries the straight way
        // again. If that fails too, `StartDetour` plans a new way from where he stands by then.
        GoTo(AutoplayFireStep::FaceStand);
    }
}

// Aims until the jet reaches the fire and only then starts the settling frames. The eight seconds
// add up over all frames at this spot and start again when another one is picked.
void Autoplay::AimFromStand(const Cindral::FlammableObject& fire, Vector3 from) {
    if (AimJet(fire)) {
        waitFrames_ = kAimSettleFrames;
        // Without a spot to give up he stands close to the fire already, so he keeps on aiming and
        // trying the lifts.
        GoTo(AutoplayFireStep::Settle);
    } else if ((aiming_s_ += dt_) > kAimGiveUp_s && stand_) {
        // Something he could not see from here shields it: another spot.
        hands_->ReleaseDrag();
        PickStand(fire, from);
        GoTo(AutoplayFireStep::FaceStand);
    }
}

// Keeps correcting the aim while the frames run down, but does not wait for its result. A short
// sway of the arms therefore does not put off the water.
void Autoplay::Settle(const Cindral::FlammableObject& fire) {
    AimJet(fire);
    // Set to 30, the counter reaches 0 in the thirtieth frame. From then on the press is tried in
    // each frame until it is accepted, and a refused one costs nothing.
    if (--waitFrames_ <= 0 && Act(AutoplayHands::Action::Water, WaterButton())) {
        aiming_s_ = 0.0f;
        GoTo(AutoplayFireStep::Spray);
    }
}

// Holds the jet on the fire until it is out. Here the clock measures an unbroken stretch off the
// target, since each frame on target sets it back to 0.
void Autoplay::Spray(const Cindral::FlammableObject& fire) {
    if (AimJet(fire)) {
        aiming_s_ = 0.0f;
    }
    // Tested before the clock, so a fire that goes out just as the time is up leads to the next
    // one and not to another spot.
    if (fire.extinguished) {
        hands_->ReleaseDrag();
        GoTo(AutoplayFireStep::WaterOffDone);
    } else if ((aiming_s_ += dt_) > kAimGiveUp_s && stand_) {
        // The jet drifted onto something in front and will not come back to it from here.
        hands_->ReleaseDrag();
        // The water is turned off before he walks, so `aiming_s_` and the spot stay as they are
        // until that press is accepted.
        GoTo(AutoplayFireStep::WaterOffToMove);
    }
}

// Pressing the water button once more turns it off. Only after the press has gone through is a new
// spot picked, as picking in each waiting frame would fill the list of tried spots.
void Autoplay::WaterOffToMove(const Cindral::FlammableObject& fire, Vector3 from) {
    if (Act(AutoplayHands::Action::Water, WaterButton())) {
        PickStand(fire, from);
        GoTo(AutoplayFireStep::FaceStand);
    }
}

// Closes a fire he put out himself and leaves everything ready for the next plan step, which
// begins with `PickFire` again.
bool Autoplay::WaterOffDone() {
    // Once the last one is out the mission is won, and the water needs no turning off.
    if (Won() || Act(AutoplayHands::Action::Water, WaterButton())) {
        GoTo(AutoplayFireStep::PickFire);
        fire_ = nullptr;
        return true;
    }
    return false;
}

// Tells the scene, his place and his health for the texts of several steps. Whatever is missing is
// named as absent or left out, so it can be called in any scene.
std::string Autoplay::Where() {
    const Ref<SceneObject> player = Firefighter();
    std::string where = fmt::format("scene {}, firefighter {}", ActiveScene(),
                                    player ? Format(player->transform()->position()) : std::string("absent"));
    if (const auto* body = engine::Find::ObjectOfTypeIncludingInactive<game::GlobalResistance>()) {
        where += fmt::format(" with health {:.0f} %", body->health * 100.0f);
    }
    return where;
}

// Waits for the tutorial or the main menu and inserts what belongs to it ahead of the missions
// already queued. In any other scene it keeps waiting.
AutoplayStep Autoplay::FirstScene() {
    return {"", 120.0f,
            [this] {
                const int scene = ActiveScene();
                if (scene == game::GameManager::TUTORIAL) {
                    // The one fire is named here, because `TakeHose` adds fires in the open world
                    // only.
                    plan_.InsertNext({LookAround(), TakeHose(), PutOutFire(1), FinishTutorial()});
                    return true;
                }
                if (scene == game::GameManager::MAIN_MENU) {
                    // Done at its first check, so that a run which starts in the menu lists the
                    // tutorial as finished too.
                    plan_.InsertNext({{"tutorial finished", 1.0f, [] { return true; }, {}}});
                    return true;
                }
                return false;
            },
            [] { return fmt::format("scene {} instead of the tutorial or the main menu", ActiveScene()); }};
}

AutoplayStep Autoplay::LookAround() {
    return {"looked around", kWalk_s,
            [this] {
                const game::TutorialGuide* guide = engine::Find::ObjectOfType<game::TutorialGuide>();
                // A missing guide or any other prompt counts as done, so the step cannot hang when
                // the game has moved on by itself.
                if (!guide || guide->step() != game::TutorialPrompts::Step::LookAround) {
                    hands_->ReleaseDrag();
                    return true;
                }
                // A steady turn to the right, as a person sweeps the view to see the yard.
                hands_->Drag(kMaxDrag * 0.5f);
                return false;
            },
            [this] { return Where() + ", the look-around prompt still open"; }};
}

AutoplayStep Autoplay::FinishTutorial() {
    return {"tutorial finished", kMenuStep_s,
            [this] {
                // The scene alone is not enough: the saved mark has to be there too, or the next
                // start would lead into the tutorial again.
                if (ActiveScene() == game::GameManager::MAIN_MENU &&
                    engine::PlayerPrefs::GetInt("TutorialCompleted") == 1) {
                    return true;
                }
                // Stick and drag from the fire must not be held any longer when the window's
                // button is tapped.
                hands_->LetGo();
                const Ref<SceneObject> window = TutorialWindow();
                if (window && window->activeInHierarchy()) {
                    engine::Transform* back = window->transform()->Find("Return Button");
                    Tap(back ? back->gameObject() : nullptr);
                }
                return false;
            },
            [] {
                const Ref<SceneObject> win = TutorialWindow();
                return fmt::format("scene {}, completion window {}", ActiveScene(),
                                   win && win->activeInHierarchy() ? "shown" : "hidden");
            }};
}

AutoplayStep Autoplay::OpenMap() {
    return {"map opened", kMenuStep_s,
            [this] {
                // The goal is tested before anything is tapped, so an open map is left alone.
                const Ref<SceneObject> map = Named("Mission Map");
                if (map && map->activeInHierarchy()) {
                    return true;
                }
                // Every third entry into the menu asks for a rating; the player declines it.
                if (const Ref<SceneObject> rating = Named("Rate Us"); rating && rating->activeInHierarchy()) {
                    Tap(Named("Rate No"));
                    return false;
                }
                const Ref<SceneObject> start = Named("Start Button");
                // The map button is tried when the title button did not take the tap. During the
                // pause both refuse, so a tap on the title button is not followed at once by one
                // on the map.
                if (!Tap(start)) {
                    Tap(Named("Map Button"));
                }
                return false;
            },
            [] {
                return fmt::format(
                    "scene {}, title button {}, map button {}", ActiveScene(),
                    AutoplayHands::CanPress(Named("Start Button")) ? "pressable" : "not pressable",
                    AutoplayHands::CanPress(Named("Map Button")) ? "pressable" : "not pressable");
            }};
}

// Finds the first marker with a new quest and taps it until the game itself has that quest
// selected. If there is no such marker it waits, as the map may still be filling.
AutoplayStep Autoplay::PickMission() {
    return {"mission picked", kMenuStep_s,
            [this] {
                game::QuestUIItem* marker = nullptr;
                for (game::QuestUIItem* item : engine::Find::ObjectsOfType<game::QuestUIItem>()) {
                    if (item->currentQuest &&
                        item->currentQuest->questStatus == game::QuestSystem::newQuest) {
                        marker = item;
                        break;
                    }
                }
                if (!marker) {
                    return false;
                }
                const Ref<SceneObject> play = Named("Start Mission");
                // The tap alone proves nothing. The inventory must name the marker's quest and the
                // start button must be up, or `StartMission` could set off with another mission.
                if (game::Inventory::Instance()->selectedQuest == marker->currentQuest && play &&
                    play->activeInHierarchy()) {
                    pickedMission_ = marker->currentQuest->questIndex;
                    // Noted before the mission is played, for `CollectReward` to compare with.
                    goldBefore_ = game::SaveSystem::CreateOrGetSaves().gold;
                    plan_.NameCurrent(fmt::format("mission {} picked", pickedMission_));
                    return true;
                }
                Tap(marker->gameObject());
                return false;
            },
            [] {
                return fmt::format("{} markers on the map, none new and pressable",
                                   engine::Find::ObjectsOfType<game::QuestUIItem>().size());
            }};
}

// Taps the start button while still in the menu and then waits in the open world until the mission
// is really under way.
AutoplayStep Autoplay::StartMission() {
    return {"mission started", kMenuStep_s + 20.0f,
            [this] {
                if (ActiveScene() == game::GameManager::OPEN_WORLD) {
                    const game::QuestSystem& quests = *game::QuestSystem::Instance();
                    const Ref<game::FiredObject> site = quests.tempFiredObject;
                    // All four have to hold: a running quest, its site, a started timer and the
                    // firefighter. The steps that follow read them, and they need not all appear
                    // in the same frame.
                    return quests.currentQuest && site && site->timerStart && Firefighter();
                }
                if (ActiveScene() == game::GameManager::MAIN_MENU) {
                    Tap(Named("Start Mission"));
                }
                return false;
            },
            [this] {
                const auto& running = game::QuestSystem::Instance()->currentQuest;
                return fmt::format("{}, running mission {}", Where(), running ? running->questIndex : 0);
            }};
}

// Phase 0 walks to the door and presses the button, phase 1 waits for him to get in. He is
// switched off while seated, and that is taken as the sign of success.
AutoplayStep Autoplay::EnterTruck() {
    return {"in the truck", kWalk_s,
            [this] {
                const Ref<SceneObject> player = Firefighter();
                if (!player) {
                    return false;
                }
                if (phase_ == 1) {
                    // Tapped: he walks to the door and gets in by himself.
                    if (player->activeSelf()) {
                        return false;
                    }
                    // Put back for the next step, which begins counting from 0.
                    phase_ = 0;
                    return true;
                }
                Ref<SceneObject> door = player->GetComponent<game::MovementInput>()->closestDoor;
                // His own script may not know of a door yet while he is far away; the search then
                // gives him one to walk to.
                if (!door) {
                    door = game::CarExtentions::FindClosestObject(player->transform(), "Door").closestObject;
                }
                if (door &&
                    WalkAndAct(door->transform()->position(), AutoplayHands::Action::Truck, CarButton(),
                               player->GetComponent<game::MovementInput>()->distanceToClosestDoor)) {
                    phase_ = 1;
                }
                return false;
            },
            [this] {
                return Where() + ", truck button " +
                       (CarButton() && CarButton()->activeInHierarchy() ? "shown" : "hidden");
            }};
}

// Phase 0 has no route yet, phase 1 drives along it and phase 2 brakes. The step ends with the
// truck standing and the keys released.
AutoplayStep Autoplay::DriveToSite() {
    return {"at the site", kDrive_s,
            [this] {
                const game::CarInteraction* seat = ButtonOf(CarButton());
                // Until the seat has a truck to control there is nothing to drive, so it waits.
                if (!seat || !seat->controllerOfCar) {
                    return false;
                }
                const vehicle::VehicleController& truck = *seat->controllerOfCar;
                const Vector3 position = truck.transform()->position();
                const Vector3 forward = truck.transform()->forward();
                const Vector3 site = AutoplaySite::Position();
                if (phase_ == 0 || driver_.needsRoute()) {
                    // A driver that is under way and asks for a new route at 60 m from the site
                    // gets one from where the truck is now, whereas at 30 m braking begins.
                    if (phase_ == 1 && AutoplaySteering::FlatDistance(position, site) < kWalkFromStuck_m) {
                        // The street end at the site is blocked: near enough to walk the rest.
                        phase_ = 2;
                    } else {
                        driver_.Follow(AutoplayStreets::City().Route(position, forward, site));
                        phase_ = 1;
                    }
                }
                // The end of the route counts as well as the distance, since the street may end
                // farther from the site than `kNearSite_m`.
                if (phase_ == 1 && (AutoplaySteering::FlatDistance(position, site) < kNearSite_m ||
                                    driver_.AtEnd(position))) {
                    phase_ = 2;
                }
                if (phase_ == 2) {
                    // Reverse serves as the brake and is held only while the truck still does 0.5
                    // km/h or more, or it would start to roll backwards.
                    hands_->Drive({.back = truck.speed() >= kStopped_kmh});
                    if (truck.speed() < kStopped_kmh) {
                        // Nothing may stay pressed once the step is over, as the next one has no
                        // driving in it and would not release the keys.
                        hands_->Drive({});
                        phase_ = 0;
                        return true;
                    }
                    return false;
                }
                // Gives the keys for this frame only, from the present place, heading and speed,
                // so a change of any of them is answered at once.
                const AutoplayDriver::Keys keys = driver_.Drive(position, forward, truck.speed(), dt_);
                hands_->Drive(keys);
                return false;
            },
            [this] {
                const game::CarInteraction* seat = ButtonOf(CarButton());
                // Without a truck the text falls back to the origin and 0 km/h, so that it can be
                // written at any moment.
                const bool driving = seat && seat->controllerOfCar;
                return fmt::format(
                    "truck at {} ({:.1f} km/h), site at {}, corner {} of {}, stuck {} times",
                    Format(driving ? seat->controllerOfCar->transform()->position() : Vector3(0.0f)),
                    driving ? seat->controllerOfCar->speed() : 0.0f, Format(AutoplaySite::Position()),
                    driver_.nextCorner(), driver_.route().size(), driver_.stuckCount());
            }};
}

AutoplayStep Autoplay::LeaveTruck() {
    return {"out of the truck", kMenuStep_s,
            [this] {
                const Ref<SceneObject> player = Firefighter();
                switch (phase_) {
                case 0: // the brakes let go for a couple of frames before the door opens
                    waitFrames_ = 2;
                    phase_ = 1;
                    return false;
                case 1:
                    // With a count of 2 the first frame here passes by and the second makes the
                    // first try. Later frames try again until the press is accepted.
                    if (--waitFrames_ <= 0 && Act(AutoplayHands::Action::Leave, CarButton())) {
                        phase_ = 2;
                    }
                    return false;
                case 2:
                    // Being switched on again shows that he is out. He then stands still for some
                    // frames before the hose step moves him.
                    if (player && player->activeSelf()) {
                        waitFrames_ = kOutSettleFrames;
                        phase_ = 3;
                    }
                    return false;
                default:
                    // The count of 10 is used up in the tenth frame here, and then the step ends.
                    if (--waitFrames_ > 0) {
                        return false;
                    }
                    phase_ = 0;
                    return true;
                }
            },
            [this] { return Where(); }};
}

// Walks to the nearest hose, presses the button and waits until the hose is in his hands. On
// success it also adds the fire steps, which cannot be queued earlier because the mission was not
// running then.
AutoplayStep Autoplay::TakeHose() {
    return {"hose taken", kWalk_s,
            [this] {
                // Tested first in each frame, so a hose he already holds ends the step without a
                // walk.
                if (HoseHeld()) {
                    phase_ = 0;
                    const int iterations = ActiveScene() == game::GameManager::OPEN_WORLD &&
                                                   game::QuestSystem::Instance()->currentQuest
                                               ? game::QuestSystem::Instance()->currentQuest->iterations
                                               : 0;
                    std::vector<AutoplayStep> fires;
                    for (int k = 1; k <= iterations; ++k) {
                        fires.push_back(PutOutFire(k));
                    }
                    // Inserted right behind this step, ahead of the win: 3 iterations give "fire 1
                    // out" to "fire 3 out" and then "mission won". In the tutorial the list is
                    // empty.
                    plan_.InsertNext(std::move(fires));
                    return true;
                }
                const Ref<SceneObject> player = Firefighter();
                if (!player || phase_ == 1) {
                    // Tapped: he walks to the hose and takes it by himself.
                    return false;
                }
                const auto hose = game::CarExtentions::FindClosestObject(player->transform(), "FireHose");
                // The distance comes from his own script and the place from the search; the first
                // decides about pressing, the second about where to walk.
                if (hose.closestObject &&
                    WalkAndAct(hose.closestObject->transform()->position(), AutoplayHands::Action::Hose,
                               HoseButton(),
                               player->GetComponent<game::MovementInput>()->distanceToClosestHose)) {
                    phase_ = 1;
                }
                return false;
            },
            [this] {
                return Where() + ", hose button " +
                       (HoseButton() && HoseButton()->activeInHierarchy() ? "shown" : "hidden");
            }};
}

// The count serves the name only. Which fire is fought is chosen by `PickFire` at the time, so
// "fire 2" is the second one dealt with and not a certain object.
AutoplayStep Autoplay::PutOutFire(int count) {
    return {fmt::format("fire {} out", count), kFire_s, [this] { return FightFire(); },
            [this] {
                const game::CarInteraction* water = ButtonOf(WaterButton());
                const Ref<SceneObject> player = Firefighter();
                const engine::Camera* camera = engine::Camera::main();
                // Distance and angle need the fire, the player and the camera, and are given as 0
                // if one of them is missing.
                const bool aiming = fire_ && player && camera;
                // The water counts as on while its button cannot start it; without a button it is
                // reported as off.
                return fmt::format(
                    "{}, step \"{}\" at the fire {}, {:.1f} m and {:.0f} degrees off the view, water {}, {} "
                    "still burning",
                    Where(), AutoplayFireStepName(fireStep_),
                    fire_ ? Format(fire_->transform()->position()) : std::string("none"),
                    aiming ? AutoplaySteering::FlatDistance(player->transform()->position(),
                                                            fire_->transform()->position())
                           : 0.0f,
                    aiming ? AutoplaySteering::TurnToward(camera->transform()->forward(),
                                                          player->transform()->position(),
                                                          fire_->transform()->position())
                           : 0.0f,
                    water && !water->canShoot ? "on" : "off", AutoplaySite::Burning().size());
            }};
}

AutoplayStep Autoplay::WinMission() {
    return {"mission won", kMenuStep_s,
            [this] {
                // Let go in each frame, so that nothing held from the last fire moves him or the
                // view while the win screen is on its way.
                hands_->ReleaseStick();
                hands_->ReleaseDrag();
                const Ref<SceneObject> win = WinScreen();
                return win && win->activeInHierarchy();
            },
            [this] { return Where() + ", win screen hidden"; }};
}

AutoplayStep Autoplay::CollectReward() {
    return {"reward collected", kMenuStep_s,
            [this] {
                // The pay is saved as the mission is won; it counts once the win screen is left.
                const Ref<SceneObject> win = WinScreen();
                // As long as the screen is up the gold is not looked at, even if it has been saved
                // by now. The tap is repeated after each pause until the screen is gone.
                if (win && win->activeInHierarchy()) {
                    engine::Transform* back = win->transform()->Find("Return Button");
                    Tap(back ? back->gameObject() : nullptr);
                    return false;
                }
                // Compared with the amount noted in `PickMission`: with 200 before, 250 passes and
                // 200 does not.
                return game::SaveSystem::CreateOrGetSaves().gold > goldBefore_;
            },
            [this] {
                return fmt::format("{}, saved gold {} (was {})", Where(),
                                   game::SaveSystem::CreateOrGetSaves().gold, goldBefore_);
            }};
}

AutoplayStep Autoplay::BackInMenu() {
    return {"back in the menu", kMenuStep_s,
            [] {
                // The scene can be active before its menu object is found, so both are asked for.
                // A further mission starts from here with `OpenMap`.
                return ActiveScene() == game::GameManager::MAIN_MENU &&
                       engine::Find::ObjectOfType<game::MainMenu>() != nullptr;
            },
            [] { return fmt::format("scene {}", ActiveScene()); }};
}

} // namespace content
