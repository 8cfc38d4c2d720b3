/*
 * Checks that text typed through SDL reaches the engine only while text input is switched on, and
 * that it arrives whole, one engine event for each SDL event.
 */
#include "support/TestWorld.h"

#include "engine/platform/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

class SdlTextInputTest : public testing_support::WorldTest {
protected:
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    static void Type(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer holds; the zeroed event supplies the
        // terminator, and longer text is cut off.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        SDL_PushEvent(&event);
    }

    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        source.Poll(events);
        return events;
    }

    SdlInputSource source;
};

TEST_F(SdlTextInputTest, ComposedTextArrivesOnlyWhileTextInputIsOn) {
    Type("q");
    // Polling also uses up the ignored text, so "q" does not turn up once text input is switched
    // on.
    EXPECT_TRUE(Poll().empty());

    source.SetTextInputActive(true);
    Type("ż");
    Type("a");
    const auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Text);
    // This letter takes two bytes in UTF-8 but must stay one event, not one for each byte.
    EXPECT_EQ(events[0].text, "ż");
    EXPECT_EQ(events[1].text, "a");

    source.SetTextInputActive(false);
    Type("b");
    EXPECT_TRUE(Poll().empty());
}

} // namespace
