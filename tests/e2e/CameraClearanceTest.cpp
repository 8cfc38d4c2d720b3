/*
 * Plays one mission with the built-in player and, after each frame in which the firefighter or his
 * truck is played, tests whether the main camera's position lies inside a solid collider.
 * PlayedLayer decides whether a frame counts and names the layer to leave out of the test. Hits
 * are gathered in maps during the run and reported together at the end, so one run shows every
 * place found instead of stopping at the first.
 */
#include "autoplay/player/Autoplay.h"
#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "packages/camera_rig/CameraBrain.h"
#include "packages/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

/// Radius of the probe at the camera's position, metres: a point, give or take rounding.
constexpr float kProbe_m = 0.05f;

/// A whole mission as the built-in player plays it, watching the player's camera every frame.
class CameraClearanceTest : public ::testing::Test {
protected:
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ff-e2e-camera-clearance";
    engine::World world{5};

    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    /// The firefighter's layer while he or the truck he drives is played, the main camera showing
    /// him; absent in menus, behind the loading screen and when there is no camera.
    static std::optional<int> PlayedLayer() {
        const int scene = engine::SceneManager::Get().GetActiveScene()->buildIndex();
        const game::GameManager* manager = game::GameManager::Instance();
        // The order of these tests matters: the manager is checked for null before its loading
        // screen is read.
        if ((scene != game::GameManager::TUTORIAL && scene != game::GameManager::OPEN_WORLD) || !manager ||
            manager->loadingScreen->gameObject()->activeInHierarchy() || !engine::Camera::main()) {
            return std::nullopt;
        }
        // Inactive objects are searched too, because the firefighter's own object may be switched
        // off while he drives. If it is, an active vehicle must be found for the frame to count:
        // on foot gives his layer, driving gives his layer, neither gives nothing.
        const auto* movement = engine::Find::ObjectOfTypeIncludingInactive<game::MovementInput>();
        if (!movement || (!movement->gameObject()->activeInHierarchy() &&
                          !engine::Find::ObjectOfType<vehicle::VehicleController>())) {
            return std::nullopt;
        }
        return movement->gameObject()->layer();
    }
};

TEST_F(CameraClearanceTest, ThePlayersCameraIsInsideNoSolidColliderAlongAWholeMission) {
    engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
    const auto folder = content::DataFolder::Locate();
    ASSERT_TRUE(folder) << folder.error;
    const auto loaded = content::GameContent::Load(*folder.value);
    ASSERT_TRUE(loaded) << loaded.error;
    content::GameContent::Install(*loaded.value);
    content::Autoplay& player = world.Service<content::Autoplay>();
    player.Begin(1);
    world.scenes().LoadScene(0);

    // Per collider object and milestone: frames with the camera inside it, and where it first was.
    std::map<std::string, int> inside;
    std::map<std::string, std::string> firstAt;
    int watched = 0;
    while (!player.result().finished() && world.clock().unscaledTime < 600.0) {
        world.Step(1.0f / 60.0f);
        const std::optional<int> layer = PlayedLayer();
        if (!layer) {
            continue;
        }
        // Counting the frames looked at guards against an empty pass: if PlayedLayer never gave a
        // layer, no hit could be found either. The 1000 asked for below is about 17 s of play at
        // 60 steps a second.
        ++watched;
        const engine::Vector3 at = engine::Camera::main()->transform()->position();
        // The mask has every bit set but the firefighter's: for layer 8, 1 << 8 is 256 and its
        // complement drops only that bit. His own colliders therefore do not count, nor do
        // triggers, which are not solid.
        for (const engine::Collider* collider : engine::Physics::OverlapSphere(
                 at, kProbe_m, ~(1 << *layer), engine::QueryTriggerInteraction::Ignore)) {
            const auto* brain = engine::Camera::main()->GetComponent<camera_rig::CameraBrain>();
            const std::string key =
                fmt::format("'{}' during \"{}\"{}", collider->gameObject()->name(), player.plan().current(),
                            brain && brain->isBlending() ? " (blending views)" : "");
            // A new key starts at 0 and the increment yields the old value, so the place and time
            // are stored on the first frame only while the count goes on. Blended and unblended
            // frames have separate keys.
            if (inside[key]++ == 0) {
                firstAt[key] = fmt::format("camera at ({:.2f}, {:.2f}, {:.2f}), {:.1f} s", at.x, at.y, at.z,
                                           world.clock().unscaledTime);
            }
        }
    }

    ASSERT_EQ(player.result().exitCode(), 0) << player.result().reason;
    EXPECT_GT(watched, 1000) << "the camera was watched while he played";
    // With no hits the map is empty and nothing fails; otherwise each collider and milestone pair
    // adds its own failure.
    for (const auto& [key, frames] : inside) {
        ADD_FAILURE() << "the camera was inside " << key << " for " << frames << " frames, first with the "
                      << firstAt[key];
    }
}

} // namespace
