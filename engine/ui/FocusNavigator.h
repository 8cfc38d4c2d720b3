#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/FocusHighlight.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/NavigationRepeat.h"

#include <string_view>
#include <vector>

namespace engine {

class EventSystem;
class InputAxis;
class InputSystem;
class NavigationGroup;
class Selectable;
class SceneObject;

/// Drives menus with a gamepad: a world service that, every frame right after the event system has
/// routed the pointers, reads "Navigate X" / "Navigate Y" (raw, repeated as NavigationRepeat says),
/// "Submit" and "Cancel" and acts on the topmost NavigationGroup. The focus is the event system's
/// selected object. Moving picks the control the direction leads to (NavigationGroup::Neighbour); on
/// a focused slider, moving along its axis steps its value by a tenth of its range instead. Submit
/// clicks the focused control through the event system, as a pointer would; Cancel clicks the
/// group's cancel button. Nothing shows until navigation input is used: the first move or Submit only
/// reveals the focus (on the group's first-selected control when the focus lies elsewhere), and a
/// mouse button or finger going down hides it again, so pointer players see no change. While some
/// widget takes typed text nothing is navigated. Names that are not set up are skipped silently.
class FocusNavigator : public WorldService {
public:
    static constexpr std::string_view kNavigateX = "Navigate X";
    static constexpr std::string_view kNavigateY = "Navigate Y";
    static constexpr std::string_view kSubmit = "Submit";
    static constexpr std::string_view kCancel = "Cancel";

    explicit FocusNavigator(World& world);
    ~FocusNavigator() override;
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// The current world's navigator, created on first use.
    static FocusNavigator& current();

    /// Navigation input was used since the last pointer press: the focus outline shows.
    bool navigating() const { return navigating_; }
    /// The enabled group that owns the focus; null when no group has a control to focus.
    NavigationGroup* TopGroup() const;
    /// The outline drawn round the focused control.
    const FocusHighlight& highlight() const { return highlight_; }

private:
    friend class NavigationGroup;
    /// Registers an enabled group; returns its activation stamp.
    long long AddGroup(NavigationGroup& group);
    void RemoveGroup(NavigationGroup& group);

    void Route();
    void Place();
    /// The axis of that name, or null when it is not set up.
    const InputAxis* Axis(std::string_view name) const;
    /// The named button went down this frame, by its keys or by a value a device drives it with.
    bool Pressed(std::string_view name, bool& wasHeld) const;
    MoveDirection HeldDirection() const;
    /// Puts the focus on a control of `group` when it is elsewhere and returns it (null: none).
    Selectable* EnsureFocus(NavigationGroup& group);
    void Focus(NavigationGroup& group, Selectable& control);
    void Move(NavigationGroup& group, Selectable& from, MoveDirection direction);
    void Cancel(NavigationGroup& group);

    World& world_;
    InputSystem& input_;
    EventSystem& events_;
    World::HookId routeHook_ = 0;
    World::HookId placeHook_ = 0;
    std::vector<Ref<NavigationGroup>> groups_;
    long long activations_ = 0;
    NavigationRepeat repeat_;
    bool submitHeld_ = false;
    bool cancelHeld_ = false;
    bool navigating_ = false;
    FocusHighlight highlight_;
};

} // namespace engine
