/*
 * Plays the game on its own through the on-screen controls and a few held keys. Begin or Play
 * fills plan_ with steps, and Frame, hooked into the world's Animate phase, ticks the plan. A step
 * joins a name and a time allowance with a function that acts on the game and returns true once
 * its goal is reached, and one that describes the situation in words. Steps learn what happened by
 * reading the game's state, and act through hands_. Some insert further steps when they finish,
 * because the scene or the number of fires is known only then.
 */
#include "content/autoplay/Autoplay.h"

#include "content/autoplay/AutoplaySteering.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/Joystick.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/progression/SaveSystem.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/CarExtentions.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/MainMenu.h"
#include "game/ui/QuestUIItem.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

namespace {

using engine::KeyCode;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Busy = game::CarPartProperties::PartState;

/// Seconds between two taps, long enough for the game to answer the first.
constexpr float kTapPause_s = 1.0f;
/// Degrees of heading error the driver and the aim accept.
constexpr float kSteerDeadZone = 6.0f;
constexpr float kAimDeadZone = 4.0f;
/// Metres per second the truck is held to, and under which it counts as stopped.
constexpr float kCruiseSpeed = 9.0f;
constexpr float kStopped = 0.4f;

// Gives -1 when no scene is active, so callers can compare scene numbers without a null check.
int ActiveScene() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

// Guards the HUD lookups below: outside these two scenes they return null without asking for the
// UI singletons.
bool InGame() {
    const int scene = ActiveScene();
    return scene == game::GameManager::TUTORIAL || scene == game::GameManager::OPEN_WORLD;
}

Ref<SceneObject> Named(const char* name) {
    return engine::Find::ByName(name);
}

/// A HUD widget's button component, read for its state only.
game::CarInteraction* ButtonOf(const Ref<SceneObject>& widget) {
    return widget ? widget->GetComponent<game::CarInteraction>() : nullptr;
}

Ref<SceneObject> CarButton() {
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

// The button's state tells whether the firefighter sits in the truck: it is Busy while the truck
// is in use. A missing button reads as not seated.
bool Seated() {
    const game::CarInteraction* button = ButtonOf(CarButton());
    return button && button->currentPart == Busy::Busy;
}

bool HoseHeld() {
    const game::CarInteraction* button = ButtonOf(HoseButton());
    return button && button->currentPart == Busy::Busy;
}

/// The burning objects the player has to put out: the site's in the city, all of them in the tutorial.
std::vector<Cindral::FlammableObject*> Burning() {
    std::vector<Cindral::FlammableObject*> burning;
    const auto add = [&burning](Cindral::FlammableObject* fire) {
        // An object counts only while it is alight and not yet put out, so a fire leaves the list
        // as soon as it is extinguished.
        if (fire && fire->onFire && !fire->extinguished) {
            burning.push_back(fire);
        }
    };
    if (ActiveScene() == game::GameManager::OPEN_WORLD) {
        // Without a running site the list stays empty, and FightFire then lets go of the controls.
        const Ref<game::FiredObject> site = game::QuestSystem::Instance()->tempFiredObject;
        if (site) {
            for (const Ref<SceneObject>& object : site->fireList) {
                if (object && object->activeInHierarchy()) {
                    add(object->GetComponent<Cindral::FlammableObject>());
                }
            }
        }
    } else {
        for (Cindral::FlammableObject* fire : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
            add(fire);
        }
    }
    return burning;
}

// Falls back to the world's origin when no site is set.
Vector3 SitePosition() {
    const Ref<game::FiredObject> site = game::QuestSystem::Instance()->tempFiredObject;
    return site ? site->transform()->position() : Vector3(0.0f);
}

std::string Format(Vector3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

} // namespace

// The hook is installed right away but does nothing until Begin or Play sets begun_.
Autoplay::Autoplay(engine::World& world)
    : world_(world), hands_(world.Service<engine::InputSystem>().scripted()) {
    hook_ = world_.AddPhaseHook(engine::FramePhase::Animate, [this] { Frame(); });
}

// The hook's lambda holds `this`, so it must go before the object does; the world has to outlive
// the Autoplay.
Autoplay::~Autoplay() {
    world_.RemovePhaseHook(hook_);
}

// Only the first call of Begin or Play counts. At least one mission is queued, even for 0 or a
// negative number; two missions make 1 + 2 * 10 = 21 steps before the fires are inserted.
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

// Runs the caller's steps in place of the standard plan and takes the same begun_ flag, so it has
// no effect after Begin.
void Autoplay::Play(std::vector<AutoplayStep> steps) {
    if (begun_) {
        return;
    }
    begun_ = true;
    for (AutoplayStep& step : steps) {
        plan_.Add(std::move(step));
    }
}

// The order is the game's own: each step relies on the state that the one before it reached.
void Autoplay::AddMission() {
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
        // Lets go of the controls once after the plan has ended, so that no key or stick stays
        // held and later input is left alone.
        if (!letGo_) {
            hands_.LetGo();
            letGo_ = true;
        }
        return;
    }
    // Unscaled time keeps the plan and the tap pause running while the game's clock is slowed or
    // stopped. It must be set before Tick, since DriveToSite divides by dt_.
    dt_ = engine::Time::unscaledDeltaTime();
    tapCooldown_ = std::max(0.0f, tapCooldown_ - dt_);
    plan_.Tick(dt_);
}

// The pause is shared by all widgets and starts only after a press that went through, so a refused
// press can be tried again on the next frame. Steps can therefore call this every frame; true
// means that the press happened now.
bool Autoplay::Tap(const Ref<SceneObject>& widget) {
    if (tapCooldown_ > 0.0f || !hands_.Press(widget)) {
        return false;
    }
    tapCooldown_ = kTapPause_s;
    return true;
}

// Keeps the firefighter found in the running scene. Outside the game scenes it searches each time,
// so a search that finds nothing clears the reference.
Ref<SceneObject> Autoplay::Firefighter() {
    if (!firefighter_ || !InGame()) {
        game::MovementInput* movement = engine::Find::ObjectOfType<game::MovementInput>();
        firefighter_ = movement ? movement->gameObject() : nullptr;
    }
    return firefighter_;
}

// Makes one frame's worth of progress and returns true once within `stop` of the target; call it
// every frame. After a false result the stick may still be pushed, so a caller that changes its
// mind must release it.
bool Autoplay::WalkTo(Vector3 target, float stop) {
    const Ref<SceneObject> player = Firefighter();
    const game::MovementInput* movement = player ? player->GetComponent<game::MovementInput>() : nullptr;
    const Ref<game::Joystick> stick = game::Joystick::Current();
    // Without a firefighter, his camera or a joystick there is nothing to steer with; this reads
    // as not arrived, and the step tries again next frame.
    if (!movement || !movement->cameraTransform || !stick) {
        hands_.ReleaseStick();
        return false;
    }
    const Vector3 from = player->transform()->position();
    if (AutoplaySteering::FlatDistance(from, target) <= stop) {
        hands_.ReleaseStick();
        return true;
    }
    // The stick moves the firefighter relative to his own camera, which need not be the main one.
    const engine::Transform& view = *movement->cameraTransform;
    hands_.Stick(stick->gameObject(),
                 AutoplaySteering::StickToward(from, target, view.forward(), view.right(), 0.95f));
    return false;
}

// In the city the quest's own counter is used, elsewhere the extinguished objects are counted.
// Either way it is a running total, which is what PutOutFire compares with.
int Autoplay::FiresOut() const {
    if (ActiveScene() == game::GameManager::OPEN_WORLD) {
        return game::QuestSystem::Instance()->currentIterations;
    }
    int out = 0;
    for (const Cindral::FlammableObject* fire : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
        out += fire->extinguished ? 1 : 0;
    }
    return out;
}

// One frame of aiming, approaching and spraying, all at the same time. Nothing is remembered
// between frames, so the target moves to the next nearest fire once the current one is out.
void Autoplay::FightFire() {
    const std::vector<Cindral::FlammableObject*> burning = Burning();
    const Ref<SceneObject> player = Firefighter();
    const engine::Camera* camera = engine::Camera::main();
    if (burning.empty() || !player || !camera) {
        hands_.ReleaseStick();
        hands_.ReleaseLook();
        return;
    }
    const Vector3 from = player->transform()->position();
    const auto nearest = std::min_element(burning.begin(), burning.end(), [from](auto* a, auto* b) {
        return AutoplaySteering::FlatDistance(a->transform()->position(), from) <
               AutoplaySteering::FlatDistance(b->transform()->position(), from);
    });
    const Vector3 target = (*nearest)->transform()->position();
    const engine::Transform& view = *camera->transform();
    // The aim is measured from the main camera, while WalkTo steers by the firefighter's own.
    const float turn = AutoplaySteering::TurnToward(view.forward(), view.position(), target);
    if (std::abs(turn) > kAimDeadZone) {
        // Turns faster the further the aim is off, up to a cap: 10 degrees gives 15, and 30 gives
        // 45, cut to 40. Easing off near the target keeps the view from swinging past it.
        hands_.Look(std::clamp(turn * 1.5f, -40.0f, 40.0f));
    } else {
        hands_.ReleaseLook();
    }
    const bool close = WalkTo(target, kSprayDistance_m);
    const game::CarInteraction* water = ButtonOf(WaterButton());
    // 15 degrees is wider than the aim's dead zone of 4, so the water can start while the view is
    // still settling.
    if (close && std::abs(turn) < 15.0f && water && water->canShoot) {
        Tap(WaterButton());
    }
}

std::string Autoplay::Where() {
    const Ref<SceneObject> player = Firefighter();
    return fmt::format("scene {}, firefighter {}", ActiveScene(),
                       player ? Format(player->transform()->position()) : std::string("absent"));
}

// Sends both possible starts down one path. In the tutorial it inserts the steps that finish it,
// in the main menu a step that succeeds at once, so "tutorial finished" is part of the plan either
// way and the missions follow from the menu.
AutoplayStep Autoplay::FirstScene() {
    return {"", 120.0f,
            [this] {
                const int scene = ActiveScene();
                if (scene == game::GameManager::TUTORIAL) {
                    // The one fire is listed here because TakeHose adds fires only in the open
                    // world.
                    plan_.InsertNext({TakeHose(), PutOutFire(1), FinishTutorial()});
                    return true;
                }
                if (scene == game::GameManager::MAIN_MENU) {
                    plan_.InsertNext({{"tutorial finished", 1.0f, [] { return true; }, {}}});
                    return true;
                }
                return false;
            },
            [] { return fmt::format("scene {} instead of the tutorial or the main menu", ActiveScene()); }};
}

// Done only when the main menu is back and the saved flag says the tutorial is completed.
AutoplayStep Autoplay::FinishTutorial() {
    return {"tutorial finished", kMenuStep_s,
            [this] {
                if (ActiveScene() == game::GameManager::MAIN_MENU &&
                    engine::PlayerPrefs::GetInt("TutorialCompleted") == 1) {
                    return true;
                }
                // PutOutFire returns without releasing anything, so the stick or the view may
                // still be held here.
                hands_.LetGo();
                const Ref<SceneObject> win = WinScreen();
                if (win && win->activeInHierarchy()) {
                    engine::Transform* back = win->transform()->Find("Return Button");
                    Tap(back ? back->gameObject() : nullptr);
                }
                return false;
            },
            [] {
                const Ref<SceneObject> win = WinScreen();
                return fmt::format("scene {}, completion window {}", ActiveScene(),
                                   win && win->activeInHierarchy() ? "shown" : "hidden");
            }};
}

AutoplayStep Autoplay::OpenMap() {
    return {"map opened", kMenuStep_s,
            [this] {
                const Ref<SceneObject> map = Named("Mission Map");
                if (map && map->activeInHierarchy()) {
                    return true;
                }
                const Ref<SceneObject> start = Named("Start Button");
                // The title button goes first, and the map button gets its turn only when that tap
                // didn't happen. During the tap pause both calls fail, so one frame never presses
                // both.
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

// Looks for a marker whose quest is new and taps it until the game itself shows the choice. The
// marker is searched afresh each frame, so no pointer to it is kept between frames.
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
                // Both signs are needed: the inventory holds this quest, and the start button that
                // StartMission presses is visible.
                if (game::Inventory::Instance()->selectedQuest == marker->currentQuest && play &&
                    play->activeInHierarchy()) {
                    pickedMission_ = marker->currentQuest->questIndex;
                    // The mission's number is known only now, so the step is renamed to report it.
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

// Spans the change of scene: it taps in the main menu, waits while neither scene is active, and
// finishes in the city. The extra 20 seconds are for that change.
AutoplayStep Autoplay::StartMission() {
    return {"mission started", kMenuStep_s + 20.0f,
            [this] {
                if (ActiveScene() == game::GameManager::OPEN_WORLD) {
                    const game::QuestSystem& quests = *game::QuestSystem::Instance();
                    const Ref<game::FiredObject> site = quests.tempFiredObject;
                    // The later steps need all of these: the quest for its number of fires, the
                    // site as the place to drive to, and the firefighter to steer. The started
                    // timer shows that the mission is running.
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

// The checks run from the goal backwards: seated, already on his way, button within reach, and
// only then walking to the nearest door. Each frame takes the first that applies, so the step
// recovers if the firefighter ends up somewhere else.
AutoplayStep Autoplay::EnterTruck() {
    return {"in the truck", kWalk_s,
            [this] {
                if (Seated()) {
                    return true;
                }
                const Ref<SceneObject> player = Firefighter();
                const game::MovementInput* movement =
                    player ? player->GetComponent<game::MovementInput>() : nullptr;
                if (!movement || movement->startedAction) {
                    // The firefighter walks to the door by himself; the stick would call it off.
                    hands_.ReleaseStick();
                    return false;
                }
                if (AutoplayHands::CanPress(CarButton())) {
                    hands_.ReleaseStick();
                    Tap(CarButton());
                    return false;
                }
                const auto door = game::CarExtentions::FindClosestObject(player->transform(), "Door");
                if (door.closestObject) {
                    WalkTo(door.closestObject->transform()->position(), 0.8f);
                }
                return false;
            },
            [this] {
                return Where() + ", truck button " +
                       (CarButton() && CarButton()->activeInHierarchy() ? "shown" : "hidden");
            }};
}

// Drives with held keys, decided anew each frame: brake near the site, otherwise steer along the
// route, and back off when stuck.
AutoplayStep Autoplay::DriveToSite() {
    return {"at the site", kDrive_s,
            [this] {
                const game::CarInteraction* seat = ButtonOf(CarButton());
                if (!seat || !seat->controllerOfCar) {
                    return false;
                }
                const engine::Transform& truck = *seat->controllerOfCar->transform();
                const Vector3 position = truck.position();
                // Speed comes from the distance covered since the last frame: 0.15 m in 1/60 s is
                // 9 m/s. A frame of zero length counts as standing still instead of dividing by
                // zero.
                truckSpeed_ =
                    dt_ > 0.0f ? AutoplaySteering::FlatDistance(position, lastTruckPosition_) / dt_ : 0.0f;
                lastTruckPosition_ = position;
                const Vector3 site = SitePosition();
                if (AutoplaySteering::FlatDistance(position, site) <= kNearSite_m) {
                    hands_.Hold(KeyCode::W, false);
                    hands_.Hold(KeyCode::A, false);
                    hands_.Hold(KeyCode::D, false);
                    // Being near isn't enough: S and Space stay held until the truck has all but
                    // stopped. Both are released before the step ends, or they would still be down
                    // while the firefighter gets out.
                    hands_.Hold(KeyCode::S, true);
                    hands_.Hold(KeyCode::Space, true);
                    if (truckSpeed_ < kStopped) {
                        hands_.Hold(KeyCode::S, false);
                        hands_.Hold(KeyCode::Space, false);
                        return true;
                    }
                    return false;
                }
                // Follows the corners of the game's own route and heads straight for the site
                // while there is none.
                const auto& corners = game::CalculatePath::Instance()->path.corners();
                const Vector3 aim =
                    corners.empty() ? site : AutoplaySteering::NextCorner(corners, position, 6.0f);
                float turn = AutoplaySteering::TurnToward(truck.forward(), position, aim);
                // Stuck against something: back off for a moment with the wheel turned the other way.
                stuck_s_ = truckSpeed_ < kStopped ? stuck_s_ + dt_ : 0.0f;
                // Three seconds below 0.4 m/s start two seconds of reversing, and the count begins
                // again from zero.
                if (stuck_s_ > 3.0f) {
                    reversing_s_ = 2.0f;
                    stuck_s_ = 0.0f;
                }
                // Read before the time is reduced, so the frame that uses up the remainder still
                // reverses.
                const bool reversing = reversing_s_ > 0.0f;
                reversing_s_ = std::max(0.0f, reversing_s_ - dt_);
                if (reversing) {
                    turn = -turn;
                }
                // A positive turn means right. At 30 degrees D is held; while reversing the sign
                // flips to -30 and A is held instead. Within 6 degrees both are released, which
                // keeps the wheel from twitching.
                hands_.Hold(KeyCode::D, turn > kSteerDeadZone);
                hands_.Hold(KeyCode::A, turn < -kSteerDeadZone);
                // The limit drops to 3.6 m/s when the aim is more than 45 degrees off. Going over
                // it only releases W; the truck then slows by itself.
                const bool tooFast =
                    truckSpeed_ > (std::abs(turn) > 45.0f ? kCruiseSpeed * 0.4f : kCruiseSpeed);
                hands_.Hold(KeyCode::W, !reversing && !tooFast);
                hands_.Hold(KeyCode::S, reversing);
                return false;
            },
            [this] {
                const game::CarInteraction* seat = ButtonOf(CarButton());
                const Vector3 at = seat && seat->controllerOfCar
                                       ? seat->controllerOfCar->transform()->position()
                                       : Vector3(0.0f);
                return fmt::format("truck at {} ({:.1f} m/s), site at {}, {} route corners", Format(at),
                                   truckSpeed_, Format(SitePosition()),
                                   game::CalculatePath::Instance()->path.corners().size());
            }};
}

// The same button serves for getting in and out, so it is tapped only until Seated turns false.
// The step also waits for the firefighter to be active again, because the next one walks him.
AutoplayStep Autoplay::LeaveTruck() {
    return {"out of the truck", kMenuStep_s,
            [this] {
                const Ref<SceneObject> player = Firefighter();
                if (!Seated() && player && player->activeInHierarchy()) {
                    return true;
                }
                Tap(CarButton());
                return false;
            },
            [this] { return Where(); }};
}

// Works like EnterTruck, with the hose in place of the door. Once the hose is held it also queues
// the fires: a mission with 3 iterations gets "fire 1 out" to "fire 3 out", placed ahead of
// WinMission.
AutoplayStep Autoplay::TakeHose() {
    return {"hose taken", kWalk_s,
            [this] {
                if (HoseHeld()) {
                    hands_.ReleaseStick();
                    const int iterations = ActiveScene() == game::GameManager::OPEN_WORLD &&
                                                   game::QuestSystem::Instance()->currentQuest
                                               ? game::QuestSystem::Instance()->currentQuest->iterations
                                               : 0;
                    std::vector<AutoplayStep> fires;
                    for (int k = 1; k <= iterations; ++k) {
                        fires.push_back(PutOutFire(k));
                    }
                    plan_.InsertNext(std::move(fires));
                    return true;
                }
                const Ref<SceneObject> player = Firefighter();
                const game::MovementInput* movement =
                    player ? player->GetComponent<game::MovementInput>() : nullptr;
                // While he carries out an action of his own the stick is left alone, for the same
                // reason as in EnterTruck.
                if (!movement || movement->startedAction) {
                    hands_.ReleaseStick();
                    return false;
                }
                if (AutoplayHands::CanPress(HoseButton())) {
                    hands_.ReleaseStick();
                    Tap(HoseButton());
                    return false;
                }
                const auto hose = game::CarExtentions::FindClosestObject(player->transform(), "FireHose");
                if (hose.closestObject) {
                    WalkTo(hose.closestObject->transform()->position(), 0.8f);
                }
                return false;
            },
            [this] {
                return Where() + ", hose button " +
                       (HoseButton() && HoseButton()->activeInHierarchy() ? "shown" : "hidden");
            }};
}

// `count` is a total, not one particular fire: if two go out together, the steps for 1 and 2 both
// pass. Separate steps give each fire its own time allowance.
AutoplayStep Autoplay::PutOutFire(int count) {
    return {fmt::format("fire {} out", count), kFire_s,
            [this, count] {
                if (FiresOut() >= count) {
                    return true;
                }
                FightFire();
                return false;
            },
            [this, count] {
                return fmt::format("{}, {} fires out of {} wanted, {} still burning", Where(), FiresOut(),
                                   count, Burning().size());
            }};
}

AutoplayStep Autoplay::WinMission() {
    return {"mission won", kMenuStep_s,
            [this] {
                // Drops whatever the last fire step was still holding.
                hands_.ReleaseStick();
                hands_.ReleaseLook();
                const Ref<SceneObject> win = WinScreen();
                if (win && win->activeInHierarchy()) {
                    // The gold is noted before CollectReward taps the button, so that a rise
                    // afterwards shows the reward was saved.
                    goldBefore_ = game::SaveSystem::CreateOrGetSaves().gold;
                    return true;
                }
                return false;
            },
            [this] { return Where() + ", win screen hidden"; }};
}

// Taps the return button until the saved gold exceeds goldBefore_, so WinMission has to run first.
// The gold is compared before tapping, which avoids another press once the reward is in.
AutoplayStep Autoplay::CollectReward() {
    return {"reward collected", kMenuStep_s,
            [this] {
                if (game::SaveSystem::CreateOrGetSaves().gold > goldBefore_) {
                    return true;
                }
                const Ref<SceneObject> win = WinScreen();
                if (win && win->activeInHierarchy()) {
                    engine::Transform* back = win->transform()->Find("Return Button");
                    Tap(back ? back->gameObject() : nullptr);
                }
                return false;
            },
            [this] {
                return fmt::format("{}, saved gold {} (was {})", Where(),
                                   game::SaveSystem::CreateOrGetSaves().gold, goldBefore_);
            }};
}

// Waits for the menu object as well as the scene, so the next mission's OpenMap starts with the
// menu in place.
AutoplayStep Autoplay::BackInMenu() {
    return {"back in the menu", kMenuStep_s,
            [] {
                return ActiveScene() == game::GameManager::MAIN_MENU &&
                       engine::Find::ObjectOfType<game::MainMenu>() != nullptr;
            },
            [] { return fmt::format("scene {}", ActiveScene()); }};
}

} // namespace content
