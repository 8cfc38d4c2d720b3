#include "support/TestWorld.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/TextPulsingAnimation.h"
#include "game/ui/UIManager.h"

namespace {

class UIManagerTest : public testing_support::WorldTest {
protected:
    game::TextPulsingAnimation* pulse = nullptr;
    game::UIManager* hud = nullptr;

    void MakeHud() {
        engine::SceneObject* label = Make("task iteration");
        auto* text = label->AddComponent<engine::TextLabel>();
        pulse = label->AddComponent<game::TextPulsingAnimation>();
        hud = Make("hud")->AddComponent<game::UIManager>();
        hud->taskIteration = text;
    }
};

TEST_F(UIManagerTest, ProgressPulseIsRequestedOutsideTheTutorialOnly) {
    world.scenes().Register(2, "Tutorial", [](engine::Scene&) {});
    world.scenes().Register(4, "City", [](engine::Scene&) {});
    struct Case {
        int scene;
        bool pulses;
    } cases[] = {{4, true}, {2, false}};
    for (const Case& c : cases) {
        world.scenes().LoadScene(c.scene);
        MakeHud();
        hud->TaskItterationTextPulse();
        EXPECT_EQ(pulse->pulceOnce, c.pulses) << "scene " << c.scene;
    }
}

} // namespace
