/*
 * Checks that the debugging aids stay out of the game until they are enabled, and what they add
 * once they are. Enabling comes before opening a scene, and the tests then look for the overlay,
 * the previews and the effect of a key on the time scale.
 */
#include "content/scenes/DebugAids.h"
#include "content/scenes/ShippedGameTest.h"
#include "engine/core/Clock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Find.h"
#include "game/effects/TimeScaleUI.h"
#include "game/fire/DebugFlammableVFXBox.h"
#include "game/fire/FlammableObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/SceneLoader.h"

#include <gtest/gtest.h>

namespace {

class DebugAidsTest : public scene_testing::ShippedGameTest {};

TEST_F(DebugAidsTest, WithoutTheOptionNoSceneCarriesThem) {
    Open(game::GameManager::TUTORIAL);
    EXPECT_FALSE(content::DebugAids::OverlayBuilt());
    EXPECT_EQ(engine::Find::ObjectOfType<game::TimeScaleUI>(), nullptr);
}

TEST_F(DebugAidsTest, TheOverlayOutlivesLoadsAndEveryBurnableObjectGetsItsPreview) {
    // Enabled before the first scene opens, so that the load itself brings in the aids.
    content::DebugAids::Enable();
    Open(game::GameManager::TUTORIAL);
    ASSERT_TRUE(content::DebugAids::OverlayBuilt());
    EXPECT_NE(engine::Find::ObjectOfType<game::SceneLoader>(), nullptr);
    for (auto* flammable : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
        const auto* preview = flammable->GetComponent<Cindral::DebugFlammableVFXBox>();
        ASSERT_NE(preview, nullptr) << flammable->name();
        EXPECT_FALSE(preview->enabled()) << "a running game has no authoring preview to show";
    }
    Open(game::GameManager::MAIN_MENU);
    EXPECT_TRUE(content::DebugAids::OverlayBuilt());
    // Exactly one after two scene loads: the overlay must neither vanish with the old scene nor be
    // built a second time.
    EXPECT_EQ(engine::Find::ObjectsOfType<game::TimeScaleUI>().size(), 1u);
}

TEST_F(DebugAidsTest, TheArrowKeysStepTheTimeScale) {
    content::DebugAids::Enable();
    Open(game::GameManager::MAIN_MENU);
    engine::ScriptedInput& keys = world.Service<engine::InputSystem>().scripted();
    const float before = engine::Time::timeScale();
    // The key is down for a single frame and then released, so one step is expected: a scale of 1
    // would become 0.75.
    keys.PressKey(engine::KeyCode::DownArrow);
    Frame();
    keys.ReleaseKey(engine::KeyCode::DownArrow);
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), before - 0.25f);
}

} // namespace
