#include "PlayerSession.h"

#include "engine/scene/Find.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/missions/Tutorial.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"

namespace {

using engine::Vector3;

class TutorialPlayTest : public testing_support::PlayerSession {};

TEST_F(TutorialPlayTest, FirstRunIsFinishedWithThePlayersHandsAndPaysTheReward) {
    ASSERT_TRUE(StartIntoTheTutorial());
    const game::Tutorial& tutorial = *engine::Find::ObjectOfType<game::Tutorial>();
    auto& fire = *tutorial.flamableObject->GetComponent<Cindral::FlammableObject>();
    ASSERT_TRUE(fire.onFire);
    game::UIManager& hud = *game::UIManager::Instance();
    const engine::Transform& player = *engine::Find::ObjectOfType<game::MovementInput>()->transform();
    const Vector3 hosePoint = engine::Find::WithTag("FireHose")->transform()->position();

    // The stick walks him to the truck's hose point until the hose button shows; a tap takes it.
    ASSERT_TRUE(PlayUntil([&] { return hud.hoseImage->activeSelf(); }, 10.0f,
                          [&] { PushStickToward(player.position(), hosePoint); }));
    ReleaseStick();
    ASSERT_TRUE(Tap(hud.hoseImage.Get()));
    const auto& hoseButton = *hud.hoseImage->GetComponent<game::CarInteraction>();
    ASSERT_TRUE(
        PlayUntil([&] { return hoseButton.currentPart == game::CarPartProperties::PartState::Busy; }, 8.0f));

    // The view turns to the burning bin and he walks up to within the jet's reach.
    const Vector3 bin = fire.transform()->position();
    ASSERT_TRUE(PlayUntil([&] { return std::abs(TurnFromView(player.position(), bin)) < 2.0f; }, 8.0f,
                          [&] { DragViewToward(player.position(), bin); }));
    ReleaseView();
    ASSERT_TRUE(PlayUntil([&] { return FlatDistance(player.position(), bin) < 5.0f; }, 20.0f,
                          [&] { PushStickToward(player.position(), bin); }));
    ReleaseStick();
    Step(30);
    // Water on until the fire is out; the completion window comes up.
    ASSERT_TRUE(Tap(hud.waterImage.Get()));
    ASSERT_TRUE(PlayUntil([&] { return fire.extinguished; }, 30.0f));
    ASSERT_TRUE(PlayUntil([&] { return tutorial.completeWindow->activeInHierarchy(); }, 2.0f));

    // Its return button pays the reward and moves on to the main menu.
    const engine::SceneObject* back = nullptr;
    for (engine::Transform* child : tutorial.completeWindow->transform()->children()) {
        if (child->gameObject()->name() == "Return Button") {
            back = child->gameObject();
        }
    }
    ASSERT_TRUE(Tap(back));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::GameManager::kTutorialCompletedKey, 0), 1);
    const auto saves = StoredSaves();
    ASSERT_TRUE(saves);
    EXPECT_EQ(saves->gold, 500);
    ASSERT_TRUE(PlayUntil([&] { return ActiveScene() == game::GameManager::MAIN_MENU; }, 12.0f));
}

} // namespace
