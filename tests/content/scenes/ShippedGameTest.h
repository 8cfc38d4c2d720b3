#pragma once

#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace scene_testing {

/// The game content as it ships, loaded once per test.
inline std::shared_ptr<const content::GameContent> Shipped() {
    const auto folder = content::DataFolder::Locate();
    EXPECT_TRUE(folder) << folder.error;
    auto loaded = content::GameContent::Load(*folder.value);
    EXPECT_TRUE(loaded) << loaded.error;
    return *loaded.value;
}

/// A headless world with the shipped content installed, so scenes load by build index.
class ShippedGameTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<const content::GameContent> content = Shipped();

    void SetUp() override { content::GameContent::Install(content); }

    /// Loads `index` at once with the game-wide singletons the start-up scene provides.
    void Open(int index) {
        content->HandToGame();
        world.scenes().LoadScene(index);
        Frames(3);
    }
};

} // namespace scene_testing
