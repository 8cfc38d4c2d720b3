#include "RenderFixture.h"

#include "support/ShippedData.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/CarCustomization.h"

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
    // Whichever truck is in use, its body lies in front of the camera and fills a good part of the
    // view between the list below and the statistics on the right, rather than a wall.
    const SceneObject& truck = *menu.truckShop->activeCar;
    Bounds body;
    bool first = true;
    for (const Renderer* part : truck.GetComponentsInChildren<Renderer>()) {
        body = first ? part->bounds() : body;
        body.Encapsulate(part->bounds());
        first = false;
    }
    ASSERT_FALSE(first);
    const Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    Vector2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const Vector3 point = eye->WorldToScreenPoint(body.center + offset * body.extents);
        ASSERT_GT(point.z, 0.0f) << "the truck is in front of the camera";
        low = glm::min(low, Vector2(point));
        high = glm::max(high, Vector2(point));
    }
    const float width = static_cast<float>(kWidth), height = static_cast<float>(kHeight);
    const Vector2 centre = (low + high) * 0.5f;
    EXPECT_GT(centre.x, 0.2f * width);
    EXPECT_LT(centre.x, 0.7f * width);
    EXPECT_GT(centre.y, 0.3f * height);
    EXPECT_LT(centre.y, 0.8f * height);
    const Vector2 seen = glm::min(high, Vector2(width, height)) - glm::max(low, Vector2(0.0f));
    EXPECT_GT(seen.x * seen.y, 0.15f * width * height);
}

} // namespace
