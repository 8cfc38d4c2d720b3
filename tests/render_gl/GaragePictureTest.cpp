#include "RenderFixture.h"

#include "support/ShippedData.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "engine/ui/EventSystem.h"

#include <filesystem>
#include <string>

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

/// The main menu's garage as drawn by its own lights alone: neither the title view nor the walking
/// view may wash out into white, where the white menu text would vanish.
class GaragePictureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The fixture's own camera, sun and ground would light the garage twice.
        for (const char* name : {"Main Camera", "Sun", "Ground"}) {
            world->ForEachObject([name](SceneObject& object) {
                if (object.name() == name) {
                    object.SetActive(false);
                }
            });
        }
    }

    /// Share of the whole frame whose every channel is 235 or above.
    static float NearWhite(const Screenshot::Frame& frame) {
        const float limit = 235.0f / 255.0f;
        return Share(frame, Region{0, 0, kWidth, kHeight},
                     [limit](float r, float g, float b) { return r >= limit && g >= limit && b >= limit; });
    }
};

TEST_F(GaragePictureTest, TitleAndWalkingViewsAreNotWashedOut) {
    const content::GameData data = testing_support::ShippedData();
    const content::MainMenuSceneParts menu = content::MainMenuScene::Build(data);
    const Screenshot::Frame title = Draw(1.5f);
    Screenshot::WritePng(std::filesystem::temp_directory_path() / "garage_title_view.png", title);
    EXPECT_LE(NearWhite(title), 0.05f) << "title view";

    EventSystem::current().SetSelectedGameObject(menu.startButton->gameObject());
    menu.startButton->onClick.Invoke();
    const Screenshot::Frame walking = Draw(2.0f);
    Screenshot::WritePng(std::filesystem::temp_directory_path() / "garage_walking_view.png", walking);
    ASSERT_TRUE(menu.lobbyCanvas->activeInHierarchy());
    EXPECT_LE(NearWhite(walking), 0.05f) << "walking view";
}

} // namespace
