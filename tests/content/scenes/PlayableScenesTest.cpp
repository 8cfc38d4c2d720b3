/*
 * Runs the shipped scenes and checks that their parts work together: the route to a mission, the
 * terrain fire, the cameras, the water jet and the sounds. The city tests hand the content to the
 * game, select a quest and then open the scene, in that order, because the route and the site
 * depend on the chosen quest. The jet tests need only the tutorial, and reach the water through
 * the component that controls the firefighter's hands. The sound test starts from scene 0 and then
 * opens another scene to see that the audio manager is still the same object.
 */
#include "content/data/DataFolder.h"
#include "content/models/CityModels.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/ShippedGameTest.h"
#include "content/templates/FireTemplates.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "game/fire/CindralTerrain.h"
#include "game/fire/FlameEngine.h"
#include "game/fire/RaycastExtinguish.h"
#include "game/firefighter/Hand_IK.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CalculatePath.h"
#include "game/truck/WaterTool.h"
#include "packages/audio_manager/AudioManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace {

using content::GameContent;
using engine::Vector3;

// Distance over the ground with height left out: from (0, 9, 0) to (3, 0, 4) it is 5, whatever the
// 9 says. It lets a path end on the road be compared with a site standing higher or lower.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

class PlayableScenesTest : public scene_testing::ShippedGameTest {};

TEST_F(PlayableScenesTest, CityRouteRunsOverTheNavMeshFromTheStationToTheChosenSite) {
    content->HandToGame();
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.at(2);
    Open(game::GameManager::OPEN_WORLD);

    // Counted by visiting every object, because the lookup by name below returns a single object
    // and would not reveal a second spawn place.
    int spawnPlaces = 0;
    world.ForEachObject([&](engine::SceneObject& object) {
        spawnPlaces += object.name() == content::CityModels::kSpawnPlace ? 1 : 0;
    });
    EXPECT_EQ(spawnPlaces, 1);
    const engine::SceneObject* spawn = engine::Find::ByName(content::CityModels::kSpawnPlace);
    ASSERT_NE(spawn, nullptr);
    const game::FiredObject* site = game::QuestSystem::Instance()->tempFiredObject.Get();
    ASSERT_NE(site, nullptr);

    engine::NavMeshPath path;
    // This path is worked out by the test itself, so a failure here points to the navigation mesh,
    // while a failure further down points to the route the game draws.
    ASSERT_TRUE(engine::NavMesh::CalculatePath(spawn->transform()->position(), site->transform()->position(),
                                               engine::NavMesh::AllAreas, path));
    ASSERT_GE(path.corners().size(), 2u);
    // The path may stop short of the site, but by less than 6 units along the ground.
    EXPECT_LT(Flat(path.corners().back(), site->transform()->position()), 6.0f);

    const game::CalculatePath& route = *game::CalculatePath::Instance();
    // The renderer and corners are read only once the route is known to exist.
    ASSERT_TRUE(route.pathCreated);
    const engine::LineRenderer& line = *route.pathRenderer;
    const auto& corners = route.path.corners();
    ASSERT_GE(corners.size(), 2u);
    // The line has one point for each corner of the path, which also makes the last point's index
    // below valid.
    ASSERT_EQ(line.positionCount(), static_cast<int>(corners.size()));
    // The renderer's points are relative to its own transform, so the last one is converted to
    // world space before it is compared with the site.
    const Vector3 drawnEnd = line.transform()->TransformPoint(line.GetPosition(line.positionCount() - 1));
    EXPECT_LT(Flat(drawnEnd, site->transform()->position()), 6.0f);
    EXPECT_GT(drawnEnd.y, corners.back().y) << "the line floats above the road it follows";
}

TEST_F(PlayableScenesTest, CityHangsItsTerrainFireUnderTheScenesOwnFireSettings) {
    content->HandToGame();
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
    Open(game::GameManager::OPEN_WORLD);
    const auto flames = engine::Find::ObjectsOfType<Cindral::FlameEngine>();
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(flames.size(), 1u);
    ASSERT_TRUE(flames.front()->triggerParent);
    EXPECT_NE(flames.front()->triggerParent->GetComponent<Cindral::CindralTerrain>(), nullptr);
    EXPECT_TRUE(flames.front()->runTimeTreeParent);
}

TEST_F(PlayableScenesTest, ThePlayersCameraIsTheOneMainCameraAndCarriesTheUiCamera) {
    content->HandToGame();
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
    Open(game::GameManager::OPEN_WORLD);
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    // The first child is what identifies this camera as the player's, so putting another child
    // ahead of the look target breaks the check.
    EXPECT_EQ(main->transform()->GetChild(0)->gameObject()->name(), "Look Target");
    const engine::SceneObject* ui = engine::Find::WithTag(content::FireTemplates::kUiCameraTag);
    ASSERT_NE(ui, nullptr);
    // The interface camera must hang directly from the main camera, which makes it move and turn
    // along with it.
    EXPECT_EQ(ui->transform()->parent(), main->transform());
}

TEST_F(PlayableScenesTest, TheWaterJetLeavesTheNozzleWholeAndIsDrawnAsAStream) {
    Open(game::GameManager::TUTORIAL);
    engine::ParticleSystem& water = *engine::Find::ObjectOfType<game::Hand_IK>()->waterStream;
    EXPECT_TRUE(water.trails.enabled);
    // The hose in his hands: the nozzle is shown.
    for (engine::Transform* part = water.transform(); part; part = part->parent()) {
        // The loop climbs to the root, so no parent above the stream is left switched off.
        part->gameObject()->SetActive(true);
    }
    water.Play();
    Simulate(0.3f);
    std::vector<engine::ParticleSystem::Particle> drops;
    // A minimum number of drops is required first, so that the share measured below means
    // something.
    ASSERT_GT(water.GetParticles(drops), 20);
    // Nothing stands within a few metres of the nozzle but the firefighter holding it: the drops
    // must not break up on his own body.
    const auto inFlight =
        std::count_if(drops.begin(), drops.end(),
                      [](const engine::ParticleSystem::Particle& drop) { return drop.collisions == 0; });
    // More than nine tenths of the drops must have hit nothing yet: of 21 drops, 19 are enough,
    // because the limit is 18.9.
    EXPECT_GT(static_cast<float>(inFlight), 0.9f * static_cast<float>(drops.size()));
}

TEST_F(PlayableScenesTest, TheWaterJetRidesTheNozzleTipWithTheHoseSweep) {
    Open(game::GameManager::TUTORIAL);
    const game::Hand_IK& hands = *engine::Find::ObjectOfType<game::Hand_IK>();
    const engine::ParticleSystem& water = *hands.waterStream;
    EXPECT_TRUE(water.transform()->IsChildOf(hands.hose_Tip.Get()));
    EXPECT_TRUE(water.collision.enabled);
    EXPECT_TRUE(water.collision.sendCollisionMessages);
    EXPECT_NE(water.GetComponent<game::WaterTool>(), nullptr);
    EXPECT_FALSE(water.isPlaying());
    // The extinguishing ray and the water hang from the same nozzle tip, so where the player sees
    // the jet and where the fire is put out move together.
    EXPECT_EQ(Cindral::RaycastExtinguish::Instance()->transform()->parent(), hands.hose_Tip.Get());
    ASSERT_TRUE(hands.lookTarget);
    bool nozzleAims = false;
    for (const auto& aim : hands.aimConstraints) {
        // Each constraint must have exactly one source, the look target; a second one would pull
        // the aim away from it.
        ASSERT_EQ(aim->sourceObjects.size(), 1u);
        EXPECT_EQ(aim->sourceObjects.front().transform, hands.lookTarget);
        // One constraint that turns the tip's parent is enough, and the result is kept across the
        // loop. The tip, and the stream below it, then turn with that parent.
        nozzleAims = nozzleAims || aim->constrainedObject.Get() == hands.hose_Tip->parent();
    }
    EXPECT_TRUE(nozzleAims);
}

TEST_F(PlayableScenesTest, StartupFilesEveryCueAndTrackThatOutlivesTheLoads) {
    world.scenes().LoadScene(0);
    Frame();
    audio_manager::AudioManager* audio = audio_manager::AudioManager::Find();
    ASSERT_NE(audio, nullptr);
    using M = game::GameManager;
    for (M::BackgroundSounds cue :
         {M::SIREN, M::WATER_SPRAY, M::FOOT_MOVEMENT, M::COUGH, M::SCREAM, M::BREATH}) {
        audio->PlaySoundLoop(cue);
        EXPECT_TRUE(audio->IsSoundPlaying(cue)) << cue;
        // Stopped at once, so that each cue is tested without the previous one still sounding.
        audio->StopSoundLoopImmediately(cue);
    }
    EXPECT_EQ(audio->musicTrackCount(), 6);
    Open(M::TUTORIAL);
    // The pointer was taken before the scene change, so it may be used again only if the manager
    // found now is the same object.
    ASSERT_EQ(audio_manager::AudioManager::Find(), audio);
    audio->PlayMusic(M::ADRENALINE_HARDCORE);
    EXPECT_TRUE(audio->IsMusicPlaying(M::ADRENALINE_HARDCORE));
}

} // namespace
