/*
 * Moves the focus among controls by axis input and shows where it is. Early in the frame Route
 * reads the navigate, submit and cancel axes and applies them to the topmost group that has
 * controls; late in the frame Place shows or hides the outline. The focus itself is the event
 * system's selection, shared with pointer presses, while `navigating_` says whether the outline is
 * wanted: a step or a submit turns it on, a pointer press turns it off.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {
namespace {

/// A button driven by a device value counts as held beyond this.
constexpr float kPressedValue = 0.5f;
/// A focused slider moves this fraction of its range per step.
constexpr float kSliderStep = 0.1f;

// Every mouse button counts here, not just the left one that EventSystem routes.
bool AnyPointerWentDown(const InputState& state) {
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (state.mouseButtonDown(button)) {
            return true;
        }
    }
    return std::any_of(state.touches().begin(), state.touches().end(),
                       [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

bool Contains(const std::vector<Selectable*>& controls, const Selectable* control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

/// The slider's value grows along `direction` (+1), against it (-1), or across it (0).
float SliderSense(const Slider& slider, MoveDirection direction) {
    using D = Slider::Direction;
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    const bool sliderHorizontal = slider.direction == D::LeftToRight || slider.direction == D::RightToLeft;
    if (horizontal != sliderHorizontal) {
        return 0.0f;
    }
    // Up and Right count as forward. For Up on a TopToBottom slider both flags are true, so the
    // result is -1 and the value falls.
    const bool forward = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const bool reversed = slider.direction == D::RightToLeft || slider.direction == D::TopToBottom;
    return forward != reversed ? 1.0f : -1.0f;
}

} // namespace

FocusNavigator::FocusNavigator(World& world)
    : world_(world), input_(world.Service<InputSystem>()), events_(world.Service<EventSystem>()) {
    // Made after the input system and the event system, so this hook sees the latched input and
    // runs after the pointers were routed.
    routeHook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Route(); });
    // After the frame's updates and tweens moved the widgets, right before drawing.
    placeHook_ = world_.AddPhaseHook(FramePhase::Animate, [this] { Place(); });
}

FocusNavigator::~FocusNavigator() {
    // Both hooks capture `this`, so neither may outlive the object.
    world_.RemovePhaseHook(routeHook_);
    world_.RemovePhaseHook(placeHook_);
}

FocusNavigator& FocusNavigator::current() {
    return World::Current().Service<FocusNavigator>();
}

long long FocusNavigator::AddGroup(NavigationGroup& group) {
    // Taken out first, so a group added again is listed once and gets a new, higher number.
    RemoveGroup(group);
    groups_.emplace_back(&group);
    return ++activations_;
}

void FocusNavigator::RemoveGroup(NavigationGroup& group) {
    std::erase_if(groups_,
                  [&](const Ref<NavigationGroup>& entry) { return !entry || entry.Get() == &group; });
}

NavigationGroup* FocusNavigator::TopGroup() const {
    NavigationGroup* top = nullptr;
    int topOrder = 0;
    for (const Ref<NavigationGroup>& entry : groups_) {
        NavigationGroup* group = entry.Get();
        int order = 0;
        if (!group || !group->isActiveAndEnabled() || !group->ScreenSortingOrder(order)) {
            continue;
        }
        if (top && (order < topOrder || (order == topOrder && group->activation() < top->activation()))) {
            continue;
        }
        // Asked only of a group that would win. An empty one leaves the earlier choice standing:
        // with no controls in the group at order 5, the one at order 3 still takes the input.
        if (!group->Controls().empty()) {
            top = group;
            topOrder = order;
        }
    }
    return top;
}

const InputAxis* FocusNavigator::Axis(std::string_view name) const {
    return input_.FindAxis(name);
}

// True only on the call where the axis becomes held. `wasHeld` carries the state to the next call,
// so this must run each frame even when the answer goes unused. A missing axis counts as released.
bool FocusNavigator::Pressed(std::string_view name, bool& wasHeld) const {
    const InputAxis* axis = Axis(name);
    const bool held = axis && (axis->held(input_.state()) || axis->rawValue(input_.state()) > kPressedValue);
    const bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

MoveDirection FocusNavigator::HeldDirection() const {
    const InputAxis* x = Axis(kNavigateX);
    const InputAxis* y = Axis(kNavigateY);
    return DirectionOf(x ? x->rawValue(input_.state()) : 0.0f, y ? y->rawValue(input_.state()) : 0.0f);
}

void FocusNavigator::Route() {
    if (AnyPointerWentDown(input_.state())) {
        navigating_ = false;
    }
    // The inputs are read before any return below, to keep their held states current. If Return is
    // still down when a text edit ends, submitHeld_ is already true and no new press is seen.
    const MoveDirection held = HeldDirection();
    const bool submit = Pressed(kSubmit, submitHeld_);
    const bool cancel = Pressed(kCancel, cancelHeld_);
    const bool step = repeat_.Advance(held, world_.clock().unscaledDeltaTime);
    // A field taking typed text owns Return, Escape and the arrows until its edit ends.
    if (input_.textInputActive() || (!navigating_ && !step && !submit && !cancel)) {
        return;
    }
    NavigationGroup* group = TopGroup();
    if (!group) {
        return;
    }
    // Cancel wins over a submit or step in the same frame, and works without bringing up the
    // outline.
    if (cancel) {
        Cancel(*group);
        return;
    }
    if (!step && !submit) {
        // Even without new input the focus is checked, so it passes to another control if its own
        // has left the group.
        if (navigating_) {
            EnsureFocus(*group);
        }
        return;
    }
    // The first step or submit after pointer use only brings up the outline; it neither moves the
    // focus nor clicks.
    const bool revealing = !navigating_;
    navigating_ = true;
    Selectable* focus = EnsureFocus(*group);
    if (revealing || !focus) {
        return;
    }
    if (submit) {
        if (!dynamic_cast<Slider*>(focus)) {
            events_.Click(*focus->gameObject());
        }
        return;
    }
    Move(*group, *focus, held);
}

// Keeps the current selection if it is among the group's controls; otherwise takes the last
// focused control, then firstSelected, if they are in the list now, and failing those the first in
// the list. Null means that the group has no controls.
Selectable* FocusNavigator::EnsureFocus(NavigationGroup& group) {
    const std::vector<Selectable*> controls = group.Controls();
    if (controls.empty()) {
        return nullptr;
    }
    SceneObject* selected = events_.currentSelectedGameObject().Get();
    for (Selectable* control : controls) {
        if (control->gameObject() == selected) {
            group.SetLastFocused(control);
            return control;
        }
    }
    Selectable* choice = controls.front();
    if (Contains(controls, group.lastFocused())) {
        choice = group.lastFocused();
    } else if (Contains(controls, group.firstSelected.Get())) {
        choice = group.firstSelected.Get();
    }
    Focus(group, *choice);
    return choice;
}

void FocusNavigator::Focus(NavigationGroup& group, Selectable& control) {
    events_.SetSelectedGameObject(control.gameObject());
    group.SetLastFocused(&control);
}

void FocusNavigator::Move(NavigationGroup& group, Selectable& from, MoveDirection direction) {
    if (auto* slider = dynamic_cast<Slider*>(&from)) {
        // A step along the slider changes its value by a tenth of the range, 20 for 0 to 200, and
        // is used up even at the end of the range. Only a step across it goes on to a neighbour.
        if (const float sense = SliderSense(*slider, direction); sense != 0.0f) {
            const float range = slider->maxValue() - slider->minValue();
            slider->SetValue(slider->value() + sense * kSliderStep * range);
            return;
        }
    }
    if (Selectable* next = NavigationGroup::Neighbour(group.Controls(), from, direction)) {
        Focus(group, *next);
    }
}

void FocusNavigator::Cancel(NavigationGroup& group) {
    // The first of the two that is navigable gets the click; with neither, the cancel has no
    // effect.
    for (const Ref<Button>& entry : {group.cancelButton, group.alternateCancelButton}) {
        if (Button* button = entry.Get(); button && NavigationGroup::IsNavigable(*button)) {
            events_.Click(*button->gameObject());
            return;
        }
    }
}

void FocusNavigator::Place() {
    NavigationGroup* group = navigating_ ? TopGroup() : nullptr;
    // Looked up again, since updates after Route may have changed the selection or the groups. A
    // selection outside the top group's controls gets no outline.
    SceneObject* selected = events_.currentSelectedGameObject().Get();
    const Selectable* focus = nullptr;
    if (group && selected) {
        for (const Selectable* control : group->Controls()) {
            if (control->gameObject() == selected) {
                focus = control;
            }
        }
    }
    // Drawn with the branch that holds the control, so a control on another canvas is outlined
    // over that canvas's widgets.
    if (SceneObject* layer = focus ? group->BranchOf(*focus) : nullptr) {
        highlight_.Show(*focus, *layer, group->highlightColor);
    } else {
        highlight_.Hide();
    }
}

} // namespace engine
