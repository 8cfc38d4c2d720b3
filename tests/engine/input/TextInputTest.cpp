/*
 * Types text through a scripted source, runs a frame and reads the result back through the static
 * Input calls, so the way from source to game code is covered end to end. The last test covers the
 * opposite direction, where overlapping acquire and release calls are counted and sources are told
 * when text entry starts and stops.
 */
#include "support/TestWorld.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextInputTest : public testing_support::WorldTest {
protected:
    InputSystem& input = world.Service<InputSystem>();
    ScriptedInput& script = input.scripted();
};

/// Remembers what the input system last told it about typed text.
class KeyboardSource : public InputSource {
public:
    std::vector<bool> told;
    void Poll(std::vector<InputEvent>&) override {}
    void SetTextInputActive(bool active) override { told.push_back(active); }
};

TEST_F(TextInputTest, TypedTextIsSeenForOneFrameInTypingOrder) {
    script.TypeText("ab");
    script.TypeText("ć");
    Frame();
    EXPECT_EQ(Input::inputString(), "abć");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(TextInputTest, TypingDoesNotHoldBackKeysOfTheSameFrame) {
    script.TypeText("x");
    script.TapKey(KeyCode::Backspace);
    script.TypeText("y");
    Frame();
    EXPECT_EQ(Input::inputString(), "xy");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
}

TEST_F(TextInputTest, SourcesHearWhenTheFirstUserStartsAndTheLastOneStops) {
    auto& early = static_cast<KeyboardSource&>(input.AddSource(std::make_unique<KeyboardSource>()));
    input.AcquireTextInput();
    input.AcquireTextInput();
    // Joins while two users are active, so it has to be told true on arrival to end up with the
    // same history as the early source.
    auto& late = static_cast<KeyboardSource&>(input.AddSource(std::make_unique<KeyboardSource>()));
    input.ReleaseTextInput();
    EXPECT_TRUE(script.textInputActive());
    input.ReleaseTextInput();
    // One release more than there were acquires; it must not send a second false.
    input.ReleaseTextInput();
    EXPECT_EQ(early.told, (std::vector<bool>{true, false}));
    EXPECT_EQ(late.told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(script.textInputActive());
    EXPECT_FALSE(input.textInputActive());
}

} // namespace
