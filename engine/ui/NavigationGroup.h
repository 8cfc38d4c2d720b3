#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/MoveDirection.h"

#include <vector>

namespace engine {

class Button;
class SceneObject;
class Selectable;

/// Marks a panel of a screen-space canvas whose buttons and sliders a gamepad can walk through. The
/// topmost enabled group with a control owns the focus: the one on the canvas drawn highest, and among
/// those the one enabled last. Its controls are the active, enabled, interactable, visible Buttons and
/// Sliders of its object's branch and of the linked branches, leaving out those under a nested
/// enabled group (they belong to that one). FocusNavigator moves the focus among them.
class NavigationGroup final : public Component {
public:
    /// Pressed by "Cancel": the panel's close, back or resume button; nothing happens when empty.
    Ref<Button> cancelButton;
    /// Pressed by "Cancel" instead while cancelButton is hidden or locked (a second way out).
    Ref<Button> alternateCancelButton;
    /// Focused when the group opens while navigation is in use; empty: its first control.
    Ref<Selectable> firstSelected;
    /// Branches elsewhere (another canvas drawn with this screen) whose controls join the group's.
    std::vector<Ref<SceneObject>> linkedBranches;
    /// Colour of the focus outline while this group owns the focus.
    Color highlightColor{1.0f, 0.62f, 0.12f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    /// The group's navigable controls: its own branch depth first, then each linked branch.
    std::vector<Selectable*> Controls() const;
    /// The group's object or the linked branch that holds `control`; null when neither does.
    SceneObject* BranchOf(const Selectable& control) const;
    /// The sorting order of the screen-space canvas the group is drawn on; false when it is on none.
    bool ScreenSortingOrder(int& order) const;
    /// Times groups were enabled before this one last was: higher is newer.
    long long activation() const { return activation_; }
    /// The control focused in this group since it was enabled; empty when none.
    Selectable* lastFocused() const { return lastFocused_.Get(); }
    void SetLastFocused(Selectable* control) { lastFocused_ = control; }

    /// A control the player can reach: an active and enabled Button or Slider that is interactable,
    /// not faded out by its canvas groups and has an area on the screen.
    static bool IsNavigable(const Selectable& control);
    /// The control of `controls` that `direction` leads to from `from`: the one whose centre lies that
    /// way with the least distance, counting sideways offset twice; null when none lies that way.
    static Selectable* Neighbour(const std::vector<Selectable*>& controls, const Selectable& from,
                                 MoveDirection direction);

private:
    void Collect(const SceneObject& branch, std::vector<Selectable*>& controls) const;

    Ref<Selectable> lastFocused_;
    long long activation_ = 0;
};

} // namespace engine
