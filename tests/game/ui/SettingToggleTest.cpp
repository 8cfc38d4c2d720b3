/*
 * Presses a settings switch and checks that its caption and its stored value stay in step, with 1
 * stored for on and 0 for off.
 */
#include "game/ui/SettingToggle.h"

#include "engine/store/PlayerPrefs.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class SettingToggleTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* holder = Make("Invert Y");
    engine::TextLabel* caption = holder->AddComponent<engine::TextLabel>();
    game::SettingToggle* toggle = holder->AddComponent<game::SettingToggle>();

    void SetUp() override {
        toggle->key = "InvertY";
        toggle->caption = caption;
        toggle->onText = "INVERT Y: ON";
        toggle->offText = "INVERT Y: OFF";
    }
};

TEST_F(SettingToggleTest, ShowsTheStoredStateAndEachPressFlipsAndStoresIt) {
    // The value is stored before the first frame and the caption is read after it, so the label
    // must pick up the saved state without a press.
    engine::PlayerPrefs::SetInt("InvertY", 1);
    Frame();
    EXPECT_EQ(caption->text, "INVERT Y: ON");
    toggle->Toggle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("InvertY", -1), 0);
    EXPECT_EQ(caption->text, "INVERT Y: OFF");
    toggle->Toggle();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("InvertY", -1), 1);
    EXPECT_EQ(caption->text, "INVERT Y: ON");
}

} // namespace
