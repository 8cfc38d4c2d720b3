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

TEST_F(GaragePictureTest, TruckShopLooksAtTheTruckOnDisplay) {
    const content::GameData data = testing_support::ShippedData();
    const content::MainMenuSceneParts menu = content::MainMenuScene::Build(data);
    EventSystem::current().SetSelectedGameObject(menu.startButton->gameObject());
    menu.startButton->onClick.Invoke();
    Draw(0.5f);
    menu.truckShop->EnterMenu();
    const Screenshot::Frame shop = Draw(3.0f);
    Screenshot::WritePng(std::filesystem::temp_directory_path() / "garage_truck_shop.png", shop);
    // The body's red, in the middle third of the view between the list and the statistics.
    const Region middle{kWidth / 4, kHeight / 3, kWidth / 2, kHeight / 2};
    EXPECT_GE(Share(shop, middle,
                    [](float r, float g, float b) { return r > 0.35f && r > 2.0f * g && r > 2.0f * b; }),
              0.2f);
}

} // namespace
