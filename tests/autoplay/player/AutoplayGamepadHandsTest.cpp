/*
 * Runs the gamepad hands against a real menu and checks both ends: the events they send and the
 * clicks the buttons receive. Hands pass events to the pacer, whose callback records each one and
 * injects it into the scripted input, and the next frame lets the menu react. A press therefore
 * takes many frames, as the focus has to be walked to the target first. Buttons outside a
 * NavigationGroup cannot be reached and must be reported by name.
 */
#include "support/TestWorld.h"

#include "autoplay/player/AutoplayGamepadHands.h"
#include "autoplay/player/AutoplayPacer.h"
#include "content/menu/MenuWidgets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;
using W = content::MenuWidgets;

/// The gamepad hands on a menu of three buttons in a row that a gamepad can walk, and one more
/// button on a panel no NavigationGroup marks.
class AutoplayGamepadHandsTest : public testing_support::WorldTest {
protected:
    std::array<engine::Button*, 3> row{};
    std::array<int, 3> clicks{};
    engine::Button* loose = nullptr;
    std::vector<InputEvent> sent;
    // Declared before the hands built on it, so it is destroyed after them.
    std::unique_ptr<content::AutoplayPacer> pacer;
    std::unique_ptr<content::AutoplayGamepadHands> hands;

    void SetUp() override {
        engine::SceneObject* canvas = W::Canvas("Menu", 0)->gameObject();
        engine::SceneObject* panel = W::Node("Row", canvas);
        W::Place(*panel, {0.5f, 0.5f}, {0.0f, 100.0f}, {1000.0f, 200.0f});
        for (int i = 0; i < 3; ++i) {
            row[i] = W::Button("Choice " + std::to_string(i), panel, "GO", W::kButton);
            // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, a plain row for
            // the D-pad to walk.
            W::PlaceButton(*row[i], {0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(i), 0.0f},
                           {200.0f, 80.0f});
            row[i]->onClick.AddListener([this, i] { ++clicks[i]; });
        }
        // Only this panel is made navigable; the one holding the loose button is deliberately left
        // out.
        W::Navigable(*panel, row[0], nullptr);
        engine::SceneObject* aside = W::Node("Aside", canvas);
        W::Place(*aside, {0.5f, 0.5f}, {0.0f, -200.0f}, {400.0f, 120.0f});
        loose = W::Button("Loose", aside, "LOOSE", W::kButton);
        W::PlaceButton(*loose, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});

        auto& input = world.Service<engine::InputSystem>();
        pacer = std::make_unique<content::AutoplayPacer>([this, &input](const InputEvent& event) {
            // Recorded before it is injected, so the list keeps the order in which events went
            // out.
            sent.push_back(event);
            input.scripted().Inject(event);
        });
        hands = std::make_unique<content::AutoplayGamepadHands>(*pacer);
        Frames(2);
    }

    /// Presses `widget` frame after frame, as the player's steps do, until a press goes out or
    /// `seconds` pass; then lets a second of frames hand over what is due.
    bool PressWithin(const engine::Ref<engine::SceneObject>& widget, float seconds) {
        bool pressed = false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !pressed; ++i) {
            // False means not yet: the hands may still be walking the focus, so the same request
            // is repeated each frame. Advance comes before Frame so that events now due are seen
            // by that frame.
            pressed = hands->Press(widget);
            hands->Advance(kFrame);
            Frame();
        }
        // A press that went out may still have events waiting in the pacer, such as the button's
        // release.
        for (int i = 0; i < 60; ++i) {
            hands->Advance(kFrame);
            Frame();
        }
        return pressed;
    }

    long Sent(Kind kind, engine::GamepadButton button) const {
        return std::count_if(sent.begin(), sent.end(), [&](const InputEvent& event) {
            return event.kind == kind && event.gamepadButton == button;
        });
    }
};

TEST_F(AutoplayGamepadHandsTest, WalksTheFocusWithTheDPadAndPressesOnlyTheTarget) {
    ASSERT_TRUE(PressWithin(row[2]->gameObject(), 5.0f));

    EXPECT_EQ(clicks, (std::array<int, 3>{0, 0, 1}));
    EXPECT_TRUE(hands->missing().empty()) << hands->missing();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().kind, Kind::GamepadConnected) << "the pad arrives before it is used";
    // The focus starts on the first button, so reaching the third takes exactly two steps.
    EXPECT_EQ(Sent(Kind::GamepadButtonDown, engine::GamepadButton::DPadRight), 2) << "two steps right";
    EXPECT_EQ(Sent(Kind::GamepadButtonDown, engine::GamepadButton::DPadLeft), 0);
    // The clicks above show that the first A activated nothing: it only brought up the focus.
    EXPECT_EQ(Sent(Kind::GamepadButtonDown, engine::GamepadButton::A), 2)
        << "one to show the focus, one to press";
    // Any pointer or keyboard event would mean the button was reached by something a pad does not
    // have.
    for (const InputEvent& event : sent) {
        EXPECT_TRUE(event.kind == Kind::GamepadConnected || event.kind == Kind::GamepadButtonDown ||
                    event.kind == Kind::GamepadButtonUp)
            << "only the pad's buttons in a menu";
    }
}

TEST_F(AutoplayGamepadHandsTest, AShownButtonInNoNavigationGroupIsReportedAsMissing) {
    // The button is on screen, so the refusal comes from navigation alone and lasts the full two
    // seconds of retries.
    EXPECT_FALSE(PressWithin(loose->gameObject(), 2.0f));

    // The report has to name both the button and the cause, so that a failed run can be traced to
    // the menu.
    EXPECT_NE(hands->missing().find("\"Loose\""), std::string::npos) << hands->missing();
    EXPECT_NE(hands->missing().find("NavigationGroup"), std::string::npos) << hands->missing();
}

} // namespace
