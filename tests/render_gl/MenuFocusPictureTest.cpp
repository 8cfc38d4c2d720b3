#include "RenderFixture.h"

#include "support/ShippedData.h"

#include "content/data/GameData.h"
#include "content/menu/MainMenuScene.h"
#include "content/menu/MenuWidgets.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusHighlight.h"

#include <cmath>
#include <filesystem>

using namespace engine;
using render_testing::Region;
using render_testing::RenderTest;

namespace {

/// The main menu's title as drawn, before and after a gamepad is used.
class MenuFocusPictureTest : public RenderTest {
protected:
    /// The band of pixels just above `object`'s rectangle, where the outline's bright band lies.
    static Region BandAbove(const SceneObject& object, float scale) {
        const Rect rect = object.GetComponent<RectTransform>()->screenRect();
        // Clear of the white edge line below and the dark line above.
        const float inner = rect.yMax() + 4.0f * scale;
        const float outer = rect.yMax() + (FocusHighlight::kOutset - 4.0f) * scale;
        return {static_cast<int>(std::ceil(rect.xMin() + 20.0f * scale)), static_cast<int>(std::ceil(inner)),
                static_cast<int>(rect.width - 40.0f * scale), std::max(1, static_cast<int>(outer - inner))};
    }
    static bool Accent(float r, float g, float b) {
        const Color accent = content::MenuWidgets::kAccent;
        return std::abs(r - accent.r) < 0.12f && std::abs(g - accent.g) < 0.12f &&
               std::abs(b - accent.b) < 0.12f;
    }
};

TEST_F(MenuFocusPictureTest, TheFocusedButtonIsOutlinedInTheAccentColourOnlyOnceTheGamepadIsUsed) {
    const content::GameData data = testing_support::ShippedData();
    const content::MainMenuSceneParts menu = content::MainMenuScene::Build(data);
    InputSystem& input = world->Service<InputSystem>();
    for (const char* name : {"Navigate X", "Navigate Y"}) {
        InputAxis axis;
        axis.name = name;
        input.DefineAxis(axis);
    }
    const float scale = static_cast<float>(kHeight) / 720.0f;
    const SceneObject& play = *menu.startButton->gameObject();
    const Screenshot::Frame before = Draw(0.5f);
    EXPECT_LT(Share(before, BandAbove(play, scale), Accent), 0.2f) << "no outline for pointer players";

    input.scripted().SetAxis("Navigate Y", -1.0f);
    Draw(kFrame);
    input.scripted().SetAxis("Navigate Y", 0.0f);
    const Screenshot::Frame after = Draw(0.2f);
    ASSERT_EQ(EventSystem::current().currentSelectedName(), "Start Button");
    EXPECT_GT(Share(after, BandAbove(play, scale), Accent), 0.8f) << "the band above PLAY is lit";
    // Kept in the temporary folder for a look by eye.
    Screenshot::WritePng(std::filesystem::temp_directory_path() / "menu_focus_outline.png", after);

    // Up to the top bar's dark profile button, the nearer one that way: the outline reads there too.
    input.scripted().SetAxis("Navigate Y", 1.0f);
    Draw(kFrame);
    input.scripted().SetAxis("Navigate Y", 0.0f);
    const Screenshot::Frame dark = Draw(0.2f);
    ASSERT_EQ(EventSystem::current().currentSelectedName(), "Profile Button");
    const Rect face = menu.profileButton->GetComponent<RectTransform>()->screenRect();
    const Region below{static_cast<int>(face.xMin() + 20.0f * scale),
                       static_cast<int>(face.yMin() - (FocusHighlight::kOutset - 4.0f) * scale),
                       static_cast<int>(face.width - 40.0f * scale), 2};
    EXPECT_GT(Share(dark, below, Accent), 0.8f) << "the band under the profile is lit";
    Screenshot::WritePng(std::filesystem::temp_directory_path() / "menu_focus_outline_dark.png", dark);
}

} // namespace
