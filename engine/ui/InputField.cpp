/*
 * Edits a line of text while the event system's selection rests on the field. Update compares that
 * selection with focused_ and starts or ends the edit, so a selection changed elsewhere takes
 * effect there. Text changes run through Change, which refreshes the label and placeholder before
 * listeners hear of them. takingText_ pairs each acquire of text input with one release, whichever
 * of EndEdit, OnDisable or OnDestroy comes first.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8Text.h"

#include <cmath>
#include <utility>

namespace engine {

void InputField::SetText(const std::string& value) {
    Change(Clean(value), true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Change(Clean(value), false);
}

bool InputField::caretVisible() const {
    if (!focused_) {
        return false;
    }
    if (caretBlinkRate <= 0.0f) {
        return true;
    }
    // At 0.85 blinks per second the phase is 0.85 one second into the edit, past the lit first
    // half, so the caret is dark.
    const double phase = (Time::unscaledTime() - caretSince_) * static_cast<double>(caretBlinkRate);
    return phase - std::floor(phase) < 0.5;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) {
        EventSystem::current().SetSelectedGameObject(gameObject());
        BeginEdit();
    }
}

void InputField::DeactivateInputField() {
    // The selection goes first: were it kept, the next Update would find the field selected but
    // unfocused and begin a new edit.
    if (HasSelection()) {
        EventSystem::current().SetSelectedGameObject(nullptr);
    }
    EndEdit();
}

// Change refreshes only on a difference, so the initial text needs this call to reach the label
// and placeholder.
void InputField::Start() {
    Refresh();
}

void InputField::Update() {
    const bool selected = HasSelection() && IsInteractable();
    if (selected && !focused_) {
        BeginEdit();
    } else if (!selected && focused_) {
        EndEdit();
    }
    if (!focused_) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so onEndEdit receives the old text; this frame's typed
        // characters are dropped.
        Change(textBeforeEdit_, true);
        DeactivateInputField();
        return;
    }
    std::string edited = text_ + Input::inputString();
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Utf8Text::PopBack(edited);
    }
    // With a limit of 3, "abc" plus a typed "d" is cut back to "abc", and Change stays silent.
    Change(Clean(edited), true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    // A hidden field keeps no focus and no keyboard open, and ends the edit silently: the panel
    // around it is going away, not the player confirming.
    if (HasSelection()) {
        EventSystem::current().SetSelectedGameObject(nullptr);
    }
    focused_ = false;
    StopTakingText();
}

void InputField::OnDestroy() {
    StopTakingText();
}

std::string InputField::Clean(const std::string& value) const {
    // Dropped characters are gone before the cut, so they use up none of the limit.
    std::string printable = Utf8Text::Printable(value);
    if (characterLimit > 0) {
        printable = std::string(Utf8Text::Prefix(printable, static_cast<std::size_t>(characterLimit)));
    }
    return printable;
}

void InputField::Change(std::string value, bool notify) {
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    Refresh();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::Refresh() {
    if (textComponent) {
        textComponent->text = text_;
    }
    if (placeholder) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::BeginEdit() {
    if (focused_) {
        return;
    }
    focused_ = true;
    textBeforeEdit_ = text_;
    caretSince_ = Time::unscaledTime();
    if (!takingText_) {
        takingText_ = true;
        World::Current().Service<InputSystem>().AcquireTextInput();
    }
}

void InputField::EndEdit() {
    if (!focused_) {
        return;
    }
    // Cleared before listeners run, so a handler calling DeactivateInputField cannot raise
    // onEndEdit a second time.
    focused_ = false;
    StopTakingText();
    onEndEdit.Invoke(text_);
}

void InputField::StopTakingText() {
    if (takingText_) {
        takingText_ = false;
        World::Current().Service<InputSystem>().ReleaseTextInput();
    }
}

bool InputField::HasSelection() const {
    // Looked up, not created: a field going away must not bring an event system into being.
    const EventSystem* events = World::Current().FindService<EventSystem>();
    return events && events->currentSelectedGameObject().Get() == gameObject();
}

} // namespace engine
