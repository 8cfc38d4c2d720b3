/*
 * Water contacts are fed to the tool by hand, one per frame, and the tests watch the flames
 * shrink, the fire object switch off and the tool's count of extinguished fires rise. The flame
 * count is the particle limit of a child system, so a fire's size is set and read through the same
 * field. The last test links the count to the current quest and its completion.
 */
#include "game/truck/WaterTool.h"

#include "support/TestWorld.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "game/missions/FiredObject.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <vector>

namespace {

using engine::SceneObject;

/// A water tool and "Fire" objects whose child particle systems hold the flames.
class WaterToolTest : public testing_support::WorldTest {
protected:
    SceneObject* hose = Make("Water");
    game::WaterTool* tool = nullptr;

    void SetUp() override {
        hose->AddComponent<engine::ParticleSystem>();
        tool = hose->AddComponent<game::WaterTool>();
        Frame();
    }

    SceneObject* Fire(int maxParticles) {
        SceneObject* fire = Make("fire");
        fire->SetTag("Fire");
        auto* flames = Make("flames", fire)->AddComponent<engine::ParticleSystem>();
        flames->main.maxParticles = maxParticles;
        return fire;
    }
    static int Flames(SceneObject* fire) {
        // The true argument includes inactive children, because a fire is already switched off
        // when its remaining flames are read.
        return fire->GetComponentInChildren<engine::ParticleSystem>(true)->main.maxParticles;
    }
    /// One frame of water on `fire`.
    void Wet(SceneObject* fire) {
        Frame();
        engine::Lifecycle::SafeCall(tool, "OnParticleCollision", [&] { tool->OnParticleCollision(*fire); });
    }
};

TEST_F(WaterToolTest, SmallFiresGoOutAtTheFirstContactAndLargerOnesAtTheirReductions) {
    struct Case {
        int flames;
        int fewestContacts, mostContacts;
    };
    // A contact lasts one frame; the first reduction comes once 0.6 s of wetting has passed.
    const int stretch = static_cast<int>(0.6f / kFrame);
    for (const Case& c : std::vector<Case>{{4, 1, 1}, {1, 1, 1}, {5, stretch, stretch + 2}}) {
        SCOPED_TRACE(c.flames);
        // The tool is shared by the cases, so wetting time left from one fire would shorten the
        // next.
        tool->currentTime = 0.0f;
        SceneObject* fire = Fire(c.flames);
        int contacts = 0;
        // The cap makes a fire that never goes out fail the upper bound instead of looping
        // forever.
        while (fire->activeSelf() && contacts < 100) {
            Wet(fire);
            ++contacts;
        }
        EXPECT_GE(contacts, c.fewestContacts);
        EXPECT_LE(contacts, c.mostContacts);
        // Fires of four flames or fewer go out with their count untouched; five flames lose two
        // and go out at three.
        EXPECT_EQ(Flames(fire), c.flames > 4 ? c.flames - 2 : c.flames);
    }
    EXPECT_EQ(tool->currentIteration, 3);
}

TEST_F(WaterToolTest, ReducesAtMostOncePerWettingStretch) {
    SceneObject* fire = Fire(20);
    for (int i = 0; i < 90; ++i) {
        Wet(fire);
    }
    // 1.5 s of wetting: two stretches of 0.6 s.
    EXPECT_EQ(Flames(fire), 16);
}

TEST_F(WaterToolTest, IgnoresObjectsThatAreNotFire) {
    SceneObject* crate = Fire(2);
    // Two flames would go out at the first contact, so only the tag keeps this object burning.
    crate->SetTag("Untagged");
    Wet(crate);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(tool->currentIteration, 0);
}

TEST_F(WaterToolTest, FireVolumeWithoutFlamesOfItsOwnIsLeftToTheExtinguishingRule) {
    SceneObject* volume = Make("burning volume");
    volume->SetTag("Fire");
    engine::LogCapture log;
    for (int i = 0; i < 60; ++i) {
        Wet(volume);
    }
    EXPECT_TRUE(volume->activeSelf());
    EXPECT_EQ(tool->currentIteration, 0);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(WaterToolTest, PuttingOutTheMissionsCountWinsIt) {
    auto quest = std::make_shared<game::Quest>();
    quest->iterations = 2;

    quest->firedObject = Make("site")->AddComponent<game::FiredObject>();
    engine::SceneObject* fog = Make("fog");
    quest->firedObject->fireFog = fog;
    game::QuestSystem::Instance()->currentQuest = quest;
    game::UIManager::Instance();
    Wet(Fire(3));
    EXPECT_FALSE(quest->firedObject->questCompleted);
    // The second fire reaches the quest's count of two, which completes it, clears the fog and
    // returns the tool's counter to zero.
    Wet(Fire(3));
    EXPECT_TRUE(quest->firedObject->questCompleted);
    EXPECT_FALSE(fog->activeSelf());
    EXPECT_EQ(tool->currentIteration, 0);
    game::QuestSystem::Instance()->currentQuest = nullptr;
}

} // namespace
