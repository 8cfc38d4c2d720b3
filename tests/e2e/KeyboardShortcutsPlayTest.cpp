#include "MissionSession.h"

#include "engine/core/Clock.h"
#include "game/truck/CarLightAnimations.h"

namespace {

/// A desktop player's keys in a mission: Esc for the pause menu and back, F into the truck, H and L
/// for the siren and the flashers, which only answer while he sits in it.
class KeyboardShortcutsPlayTest : public testing_support::MissionSession {};

TEST_F(KeyboardShortcutsPlayTest, PauseSirenAndFlashersAnswerTheirKeys) {
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
    ASSERT_NO_FATAL_FAILURE(PickMissionOnMap(1));
    Step(30);
    game::UIManager& hud = *game::UIManager::Instance();
    game::CarPreparations& truck = Truck();

    const bool sirenOnFoot = truck.sirenState;
    script.TapKey(KeyCode::H);
    Step(3);
    EXPECT_EQ(truck.sirenState, sirenOnFoot) << "on foot the siren button is hidden, so H does nothing";

    script.TapKey(KeyCode::Escape);
    ASSERT_TRUE(PlayUntil([] { return engine::Time::timeScale() == 0.0f; }, 1.0f)) << "Esc pauses";
    script.TapKey(KeyCode::Escape);
    ASSERT_TRUE(PlayUntil([] { return engine::Time::timeScale() == 1.0f; }, 1.0f)) << "Esc resumes";
    Step(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the key that closed the menu did not open it again";

    game::MovementInput& movement = Movement();
    const engine::Transform& player = *movement.transform();
    ASSERT_TRUE(WalkTo(player, movement.closestDoor->transform()->position(),
                       [&] { return hud.carImage->activeSelf(); }));
    script.TapKey(KeyCode::F);
    ASSERT_TRUE(PlayUntil([&] { return !player.gameObject()->activeSelf(); }, 10.0f));
    ASSERT_TRUE(PlayUntil([&] { return hud.sirenImage->activeInHierarchy(); }, 2.0f));
    Step(3);

    const bool sirenBefore = truck.sirenState;
    script.TapKey(KeyCode::H);
    Step(3);
    EXPECT_NE(truck.sirenState, sirenBefore);
    const bool lightsBefore = truck.carLights->animateLights;
    script.TapKey(KeyCode::L);
    Step(3);
    EXPECT_NE(truck.carLights->animateLights, lightsBefore);
}

} // namespace
