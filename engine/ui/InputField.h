#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace engine {

/// A one-line field the player types text into. Pressing it gives it the focus (it becomes the
/// event system's selected object); pressing anywhere else, Return or Escape ends the edit. While it
/// has the focus it asks the input system for typed text (a phone shows its keyboard), appends the
/// frame's typed characters and deletes the last character on Backspace. Escape puts back the text
/// from before the edit. Text is kept and shown as plain UTF-8: control characters and malformed
/// bytes never get in, and nothing in it is interpreted.
class InputField : public Selectable {
public:
    /// What the field accepts; standard takes any printable character.
    enum class ContentType { Standard };

    /// Shows the text.
    Ref<TextLabel> textComponent;
    /// Shown instead while the text is empty (a hint such as "Enter name...").
    Ref<Graphic> placeholder;
    /// Most characters (code points, not bytes) the text may hold; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    /// Caret blinks per second while focused; 0 keeps it lit.
    float caretBlinkRate = 0.85f;

    /// The new text, after every change the player or SetText makes.
    EventList<const std::string&> onValueChanged{this, "onValueChanged"};
    /// The text once an edit ends (Return, Escape, a press elsewhere); once per edit.
    EventList<const std::string&> onEndEdit{this, "onEndEdit"};

    /// The current text (UTF-8).
    const std::string& text() const { return text_; }
    /// Replaces the text, cleaned and cut to characterLimit; onValueChanged hears a change.
    void SetText(const std::string& value);
    /// Same as SetText without telling onValueChanged.
    void SetTextWithoutNotify(const std::string& value);

    /// The field has the focus and takes typed text.
    bool isFocused() const { return focused_; }
    /// The caret is lit this frame (focused, in the lit half of a blink).
    bool caretVisible() const;

    /// Takes the focus as a press would.
    void ActivateInputField();
    /// Ends the edit as a press elsewhere would.
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string Clean(const std::string& value) const;
    void Change(std::string value, bool notify);
    void Refresh();
    void BeginEdit();
    void EndEdit();
    void StopTakingText();
    bool HasSelection() const;

    std::string text_;
    std::string textBeforeEdit_;
    bool focused_ = false;
    bool takingText_ = false;
    double caretSince_ = 0.0;
};

} // namespace engine
