#pragma once

#include "PlayerSession.h"

#include "autoplay/player/AutoplayStreets.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Find.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

/// A player's way through the main menu into a mission and through the city: the title's play
/// button, the map, a marker, the start button, then the stick, the HUD buttons and the driving keys.
class MissionSession : public PlayerSession {
protected:
    using KeyCode = engine::KeyCode;
    using Vector3 = engine::Vector3;

    /// Starts the game as a player who finished the tutorial and waits until the main menu shows.
    void OpenMainMenu() {
        engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
        world.scenes().LoadScene(0);
        ASSERT_TRUE(MainMenuShown());
    }
    /// Waits until the main menu shows with the loading screen gone.
    bool MainMenuShown() {
        return PlayUntil([&] { return ActiveScene() == game::GameManager::MAIN_MENU && !Loading(); }, 15.0f);
    }
    /// The loading screen covers the scene.
    static bool Loading() {
        return game::GameManager::Instance()->loadingScreen->gameObject()->activeInHierarchy();
    }
    /// From the title view: play, the map, mission `questIndex`'s marker, start; waits until the city
    /// runs the mission with the loading screen gone.
    void PickMissionOnMap(int questIndex) {
        DeclineRatingIfAsked();
        ASSERT_TRUE(TapWhenShown("Start Button"));
        ASSERT_TRUE(TapWhenShown("Map Button"));
        const std::shared_ptr<game::Quest> mission =
            game::QuestSystem::Instance()->GetQuestByQuestIndex(questIndex - 1);
        ASSERT_TRUE(mission);
        ASSERT_TRUE(TapWhenShown("Marker " + mission->name)) << "mission " << questIndex << " is on the map";
        ASSERT_EQ(game::Inventory::Instance()->selectedQuest, mission);
        ASSERT_TRUE(TapWhenShown("Start Mission"));
        ASSERT_TRUE(
            PlayUntil([&] { return ActiveScene() == game::GameManager::OPEN_WORLD && !Loading(); }, 15.0f));
        ASSERT_EQ(game::QuestSystem::Instance()->currentQuest, mission);
    }
    /// Every third entry into the main menu asks for a rating, over the map; the player declines.
    void DeclineRatingIfAsked() {
        const engine::Ref<engine::SceneObject> prompt = engine::Find::ByName("Rate Us");
        if (prompt && prompt->activeInHierarchy()) {
            ASSERT_TRUE(TapWhenShown("Rate No"));
            ASSERT_TRUE(PlayUntil([&] { return !prompt->activeInHierarchy(); }, 2.0f));
        }
    }
    /// Taps the active widget called `name` as soon as a tap on it lands; false after `seconds`.
    bool TapWhenShown(const std::string& name, float seconds = 5.0f) {
        bool tapped = false;
        return PlayUntil([&] { return tapped; }, seconds, [&] { tapped = Tap(engine::Find::ByName(name)); });
    }
    /// The direct child of `parent` called `name`, or null.
    static engine::SceneObject* ChildNamed(const engine::SceneObject& parent, const std::string& name) {
        engine::Transform* child = parent.transform()->Find(name);
        return child ? child->gameObject() : nullptr;
    }

    static game::MovementInput& Movement() {
        return *engine::Find::ObjectOfTypeIncludingInactive<game::MovementInput>();
    }
    static game::FiredObject& Site() { return *game::QuestSystem::Instance()->tempFiredObject; }
    static game::CarPreparations& Truck() { return *engine::Find::ObjectOfType<game::CarPreparations>(); }

    /// To the truck, in, along the drawn route with the keys to a stop short of the running
    /// mission's site, and out again.
    void DriveToSite() {
        game::UIManager& hud = *game::UIManager::Instance();
        game::MovementInput& movement = Movement();
        const engine::Transform& player = *movement.transform();
        const auto& vehicle = *Truck().GetComponent<vehicle::VehicleController>();

        // To the nearest door until the truck button shows; a tap and he gets in.
        ASSERT_TRUE(WalkTo(player, movement.closestDoor->transform()->position(),
                           [&] { return hud.carImage->activeSelf(); }));
        ASSERT_TRUE(Tap(hud.carImage.Get()));
        ASSERT_TRUE(PlayUntil([&] { return !player.gameObject()->activeSelf(); }, 10.0f));

        // The drawn route leads to the site; he drives it on the right-hand lane, as the traffic does.
        const Vector3 site = Site().transform()->position();
        const std::vector<Vector3> drawn = game::CalculatePath::Instance()->path.corners();
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_LT(FlatDistance(drawn.back(), site), 1.0f);
        const std::vector<Vector3> lanes = content::AutoplayStreets::City().Route(
            vehicle.transform()->position(), vehicle.transform()->forward(), site);
        ASSERT_TRUE(DriveTo(vehicle, lanes, site, 14.0f));
        script.TapKey(KeyCode::F);
        ASSERT_TRUE(PlayUntil([&] { return player.gameObject()->activeSelf(); }, 5.0f));
        Step(10);
    }
    /// The running mission played to its win screen: driven to, then the truck's hose and water on
    /// every burning object of the site in turn.
    void WinRunningMission() {
        ASSERT_NO_FATAL_FAILURE(DriveToSite());
        game::UIManager& hud = *game::UIManager::Instance();
        const game::FiredObject& site = Site();
        const engine::Transform& player = *Movement().transform();
        const game::UIWinScript& results = *game::UIWinScript::Instance();

        // The truck's hose, then every burning object of the site in turn.
        ASSERT_TRUE(WalkTo(player, Truck().hose->position(), [&] { return hud.hoseImage->activeSelf(); }));
        ASSERT_TRUE(Tap(hud.hoseImage.Get()));
        const auto& hoseButton = *hud.hoseImage->GetComponent<game::CarInteraction>();
        ASSERT_TRUE(PlayUntil(
            [&] { return hoseButton.currentPart == game::CarPartProperties::PartState::Busy; }, 10.0f));
        for (Cindral::FlammableObject* fire : site.GetComponentsInChildren<Cindral::FlammableObject>()) {
            if (!fire->onFire) {
                continue;
            }
            const Vector3 at = fire->transform()->position();
            ASSERT_TRUE(WalkTo(player, at, [&] { return FlatDistance(player.position(), at) < 5.0f; }));
            ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), at)) < 2.0f; }, 8.0f,
                                  [&] { DragViewToward(player.position(), at); }));
            ReleaseView();
            Step(30);
            ASSERT_TRUE(Tap(hud.waterImage.Get()));
            ASSERT_TRUE(PlayUntil([&] { return fire->extinguished; }, 40.0f)) << fire->gameObject()->name();
            if (!results.WinUI->activeInHierarchy()) {
                ASSERT_TRUE(Tap(hud.waterImage.Get()));
            }
        }
        ASSERT_TRUE(PlayUntil([&] { return results.WinUI->activeInHierarchy(); }, 3.0f));
    }
    /// The win screen's return button, then the main menu once it shows.
    void ReturnFromWinScreen() {
        ASSERT_TRUE(Tap(ChildNamed(*game::UIWinScript::Instance()->WinUI, "Return Button")));
        ASSERT_TRUE(MainMenuShown());
    }

    /// Holds `key` down while `down`, up otherwise.
    void Hold(KeyCode key, bool down) {
        if (down != held_.contains(key)) {
            down ? script.PressKey(key) : script.ReleaseKey(key);
            down ? void(held_.insert(key)) : void(held_.erase(key));
        }
    }
    /// Drives along the route's corners with the keys until the truck is within `stopAt` metres of
    /// `site`, then brakes to a stop.
    bool DriveTo(const vehicle::VehicleController& truck, const std::vector<Vector3>& corners,
                 const Vector3& site, float stopAt) {
        const engine::Transform& body = *truck.transform();
        std::size_t next = 1;
        const bool arrived = PlayUntil(
            [&] { return FlatDistance(body.position(), site) < stopAt; }, 90.0f,
            [&] {
                while (next + 1 < corners.size() && FlatDistance(body.position(), corners[next]) < 7.0f) {
                    ++next;
                }
                // Steered at a point some way along the leg, as a driver looks down the road: a corner
                // far ahead would let a small drift off the lane go uncorrected.
                const Vector3 start = corners[next - 1];
                const Vector3 leg = Flat(corners[next] - start);
                const float along = std::clamp(glm::dot(body.position() - start, leg) + 10.0f, 0.0f,
                                               FlatDistance(start, corners[next]));
                const Vector3 ahead = Flat(body.forward());
                const Vector3 way = Flat(start + leg * along - body.position());
                const float turn =
                    glm::degrees(std::atan2(ahead.z * way.x - ahead.x * way.z, glm::dot(ahead, way)));
                const float cruise = std::abs(turn) > 25.0f ? 15.0f : 35.0f;
                Hold(KeyCode::W, truck.speed() < cruise);
                Hold(KeyCode::D, turn > 4.0f);
                Hold(KeyCode::A, turn < -4.0f);
            });
        for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::D}) {
            Hold(key, false);
        }
        Hold(KeyCode::S, true);
        const bool stopped = PlayUntil([&] { return truck.speed() < 0.5f; }, 15.0f);
        Hold(KeyCode::S, false);
        Step(2);
        return arrived && stopped;
    }
    /// Walks with the stick to `target` until `done`.
    bool WalkTo(const engine::Transform& player, const Vector3& target, const std::function<bool()>& done,
                float seconds = 30.0f) {
        const bool reached = PlayUntil(done, seconds, [&] { PushStickToward(player.position(), target); });
        ReleaseStick();
        return reached;
    }

private:
    std::set<KeyCode> held_;
};

} // namespace testing_support
