/*
 * Tests a text field from focus to the end of an edit. A click gives it the focus, scripted typing
 * and keys change its text in later frames, and Return, Escape or a click elsewhere end the edit.
 * Two listeners keep each reported change and each finished edit, so the tests see how often the
 * field reports as well as what it holds. Text is UTF-8, and limits and deletion work on code
 * points, not bytes.
 */
#include "UiWorld.h"

#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

/// A field in the middle of the 1280x720 screen, with its label and placeholder.
class InputFieldTest : public testing_support::UiWorld {
protected:
    static constexpr Vector2 kOnField{640.0f, 360.0f};
    static constexpr Vector2 kElsewhere{60.0f, 60.0f};

    // The field covers x 440 to 840 and y 330 to 390, which leaves the second click position well
    // outside. It is declared first because the members below attach to it.
    SceneObject* fieldObject = Widget("Nickname Field", canvasObject, {0.0f, 0.0f}, {400.0f, 60.0f});
    InputField* field = fieldObject->AddComponent<InputField>();
    TextLabel* label = Make("Text", fieldObject)->AddComponent<TextLabel>();
    TextLabel* hint = Make("Placeholder", fieldObject)->AddComponent<TextLabel>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    void SetUp() override {
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        // Runs one frame with the label and placeholder connected before a test looks at them.
        Frame();
    }

    void ClickAt(Vector2 position) {
        script.Click(position);
        Frames(2);
    }
    void Type(const std::string& utf8) {
        script.TypeText(utf8);
        Frame();
    }
    void Tap(KeyCode key) {
        script.TapKey(key);
        Frames(2);
    }
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocused) {
    // Text typed without focus is dropped, not kept for later: it does not turn up once the field
    // is clicked.
    Type("lost");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    ClickAt(kOnField);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject().Get(), fieldObject);
    EXPECT_TRUE(script.textInputActive()) << "a focused field asks for the keyboard";
    Type("Bla");
    Type("ze");
    EXPECT_EQ(field->text(), "Blaze");
    EXPECT_EQ(label->text, "Blaze");
    EXPECT_FALSE(hint->enabled());
    // A change is reported once for the text typed in a frame, not once for each character.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bla", "Blaze"}));

    ClickAt(kElsewhere);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(script.textInputActive());
    Type("more");
    EXPECT_EQ(field->text(), "Blaze");
    EXPECT_EQ(ends, (std::vector<std::string>{"Blaze"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    struct Case {
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    // The first word has six code points in nine bytes, and its first four take seven bytes, so a
    // byte count would cut it too early. In the second case two letters leave room for just one
    // euro sign. A limit of 0 means no limit.
    const std::vector<Case> cases = {
        {4, {"Żółwik"}, "Żółw"},
        {3, {"ab", "€€"}, "ab€"},
        {2, {"😀", "😀", "😀"}, "😀😀"},
        {0, {"日本語テキスト"}, "日本語テキスト"},
    };
    ClickAt(kOnField);
    for (const Case& c : cases) {
        // Clears the field without adding to the changes, and it keeps the focus for the next
        // case.
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        for (const std::string& typed : c.typed) {
            Type(typed);
        }
        EXPECT_EQ(field->text(), c.expected) << "limit " << c.limit;
    }
    field->characterLimit = 3;
    // The limit holds for text set by code too, not just for typing.
    field->SetText("Ωmega");
    EXPECT_EQ(field->text(), "Ωme");
}

TEST_F(InputFieldTest, BackspaceDeletesAWholeCharacter) {
    ClickAt(kOnField);
    Type("aż😀");
    Tap(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "aż");
    Tap(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "a");
    Tap(KeyCode::Backspace);
    // The text is already empty here, so this key press must not report a change: the list ends
    // with a single empty string.
    Tap(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"aż😀", "aż", "a", ""}));
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnce) {
    ClickAt(kOnField);
    Type("Smoky");
    Tap(KeyCode::Return);
    EXPECT_EQ(ends, (std::vector<std::string>{"Smoky"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(EventSystem::current().currentSelectedGameObject());
    // The edit is over, so neither another Return nor a click elsewhere may report a second end.
    Tap(KeyCode::Return);
    ClickAt(kElsewhere);
    Type("x");
    EXPECT_EQ(field->text(), "Smoky");
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
    // Text set by code is reported as a change as well, which is why the list below starts with
    // this entry.
    field->SetText("Blaze");
    ClickAt(kOnField);
    Type("XYZ");
    Tap(KeyCode::Backspace);
    Tap(KeyCode::Escape);
    EXPECT_EQ(field->text(), "Blaze");
    EXPECT_EQ(label->text, "Blaze");
    EXPECT_FALSE(field->isFocused());
    // The end of the edit reports the restored text, not the abandoned one.
    EXPECT_EQ(ends, (std::vector<std::string>{"Blaze"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Blaze", "BlazeXYZ", "BlazeXY", "Blaze"}));
}

TEST_F(InputFieldTest, ControlCharactersAndMalformedBytesNeverGetIn) {
    ClickAt(kOnField);
    // Only the escape byte is dropped, so the printable rest of its sequence stays. C2 85 is
    // well-formed UTF-8 for a control character, while FF and C0 AF are malformed. Markup and
    // braces are ordinary text.
    Type("a\tb\nc\r\x7f\x1b[31m\xC2\x85\xFF\xC0\xAF<b>x</b>{0}");
    EXPECT_EQ(field->text(), "abc[31m<b>x</b>{0}");
    // A NUL, a lone surrogate half and a backspace character are dropped, the rest kept.
    field->SetText(std::string("new\x08line\x00\xED\xA0\x80!", 14));
    // The explicit length carries the string past its embedded NUL, where a plain literal would
    // have stopped.
    EXPECT_EQ(field->text(), "newline!");
}

TEST_F(InputFieldTest, CaretShowsOnlyWhileFocused) {
    EXPECT_FALSE(field->caretVisible());
    // With a rate of 0 the caret must stay on, so the check does not depend on the moment within a
    // blink.
    field->caretBlinkRate = 0.0f;
    ClickAt(kOnField);
    EXPECT_TRUE(field->caretVisible());
    // No frame runs after this, so caret, keyboard and selection have to be given up during the
    // call itself.
    fieldObject->SetActive(false);
    EXPECT_FALSE(field->caretVisible());
    EXPECT_FALSE(script.textInputActive()) << "a hidden field lets the keyboard go";
    EXPECT_FALSE(EventSystem::current().currentSelectedGameObject());
}

} // namespace
