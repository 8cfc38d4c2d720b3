#include "PlayerSession.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Find.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/QuestSystem.h"
#include "game/missions/UIWinScript.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/CarInteraction.h"
#include "game/truck/CarPreparations.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::KeyCode;
using engine::Vector3;

class CityMissionPlayTest : public testing_support::PlayerSession {
protected:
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
                const Vector3 ahead = Flat(body.forward());
                const Vector3 way = Flat(corners[next] - body.position());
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

TEST_F(CityMissionPlayTest, FirstMissionIsDrivenToFoughtAndPaidWithThePlayersHands) {
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    world.scenes().LoadScene(0);
    ASSERT_TRUE(PlayUntil([&] { return ActiveScene() == game::GameManager::MAIN_MENU; }, 12.0f));
    const auto before = game::SaveSystem::CreateOrGetSaves();
    const std::shared_ptr<game::Quest> mission = game::QuestSystem::Instance()->quests.front();
    ASSERT_EQ(mission->questIndex, 1);
    // What the mission map's marker does, then its start button.
    game::Inventory::Instance()->selectedQuest = mission;
    game::GameManager::Instance()->LoadNewScene(game::GameManager::OPEN_WORLD);
    ASSERT_TRUE(PlayUntil(
        [&] {
            return ActiveScene() == game::GameManager::OPEN_WORLD &&
                   !game::GameManager::Instance()->loadingScreen->gameObject()->activeInHierarchy();
        },
        15.0f));
    game::UIManager& hud = *game::UIManager::Instance();
    const game::FiredObject& site = *game::QuestSystem::Instance()->tempFiredObject;
    auto& movement = *engine::Find::ObjectOfType<game::MovementInput>();
    const engine::Transform& player = *movement.transform();
    const auto& truck = *engine::Find::ObjectOfType<game::CarPreparations>();
    const auto& vehicle = *truck.GetComponent<vehicle::VehicleController>();
    const game::UIWinScript& results = *game::UIWinScript::Instance();

    // To the nearest door until the truck button shows; a tap and he gets in.
    ASSERT_TRUE(WalkTo(player, movement.closestDoor->transform()->position(),
                       [&] { return hud.carImage->activeSelf(); }));
    ASSERT_TRUE(Tap(hud.carImage.Get()));
    ASSERT_TRUE(PlayUntil([&] { return !player.gameObject()->activeSelf(); }, 10.0f));

    // Along the drawn route with the keys, stopping short of the site; F gets him out.
    const std::vector<Vector3> route = game::CalculatePath::Instance()->path.corners();
    ASSERT_GE(route.size(), 2u);
    ASSERT_TRUE(DriveTo(vehicle, route, site.transform()->position(), 14.0f));
    script.TapKey(KeyCode::F);
    ASSERT_TRUE(PlayUntil([&] { return player.gameObject()->activeSelf(); }, 5.0f));
    Step(10);

    // The truck's hose, then every burning object of the site in turn.
    ASSERT_TRUE(WalkTo(player, truck.hose->position(), [&] { return hud.hoseImage->activeSelf(); }));
    ASSERT_TRUE(Tap(hud.hoseImage.Get()));
    const auto& hoseButton = *hud.hoseImage->GetComponent<game::CarInteraction>();
    ASSERT_TRUE(
        PlayUntil([&] { return hoseButton.currentPart == game::CarPartProperties::PartState::Busy; }, 10.0f));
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

    // Won: the status is stored under the mission's key and the pay is in the save record.
    ASSERT_TRUE(PlayUntil([&] { return results.WinUI->activeInHierarchy(); }, 3.0f));
    EXPECT_EQ(engine::PlayerPrefs::GetString(mission->name, ""),
              game::QuestSystem::QuestStatusName(game::QuestSystem::completedQuest));
    const int pay = static_cast<int>(game::Inventory::Instance()->currentEarning * mission->moneyReward);
    ASSERT_GT(pay, 0);
    const engine::SceneObject* back = nullptr;
    for (engine::Transform* child : results.WinUI->transform()->children()) {
        if (child->gameObject()->name() == "Return Button") {
            back = child->gameObject();
        }
    }
    ASSERT_TRUE(Tap(back));
    ASSERT_TRUE(PlayUntil([&] { return ActiveScene() == game::GameManager::MAIN_MENU; }, 15.0f));
    const auto saves = StoredSaves();
    ASSERT_TRUE(saves) << "the save record parses";
    EXPECT_EQ(saves->gold, before.gold + pay);
    if (saves->lvl == before.lvl) {
        EXPECT_EQ(saves->experience, before.experience + mission->experienceReward);
    } else {
        EXPECT_GT(saves->lvl, before.lvl);
    }
}

} // namespace
