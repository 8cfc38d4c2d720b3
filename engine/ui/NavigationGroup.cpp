/*
 * Decides which controls of a panel gamepad navigation can reach and which of them a direction
 * leads to. Enabling a group registers it with the current world's navigator, which returns the
 * stamp that ranks groups by recency; disabling takes it out. Controls gathers the list afresh on
 * each call, with Collect walking the branches and IsNavigable filtering, so a widget that was
 * just hidden or locked drops out at the next call. Neighbour scores the list it is handed by
 * screen position and relies on the caller to have filtered it.
 */
#include "engine/ui/NavigationGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Sideways offset costs this much more than distance along the direction, so the control straight
/// ahead wins over a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;
/// Centres closer than this along the direction count as level, not as lying that way.
constexpr float kLevel = 1.0f;

} // namespace

// The remembered focus is dropped first, so a reopened panel does not resume on the control it was
// left on.
void NavigationGroup::OnEnable() {
    lastFocused_ = nullptr;
    activation_ = FocusNavigator::current().AddGroup(*this);
}

void NavigationGroup::OnDisable() {
    // FindService is used because current() would create a navigator merely to remove a group from
    // it.
    if (FocusNavigator* navigator = World::Current().FindService<FocusNavigator>()) {
        navigator->RemoveGroup(*this);
    }
}

bool NavigationGroup::IsNavigable(const Selectable& control) {
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) {
        return false;
    }
    // Other selectables, such as an InputField, are left out even when interactable.
    if (!dynamic_cast<const Button*>(&control) && !dynamic_cast<const Slider*>(&control)) {
        return false;
    }
    if (CanvasGroup::EffectOn(*control.gameObject()).alpha <= 0.0f) {
        return false;
    }
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!rect) {
        return false;
    }
    const Rect area = rect->screenRect();
    return area.width > 0.0f && area.height > 0.0f;
}

// An inactive object ends the walk for its whole subtree. The starting branch is not checked for a
// group of its own, only its descendants are.
void NavigationGroup::Collect(const SceneObject& branch, std::vector<Selectable*>& controls) const {
    if (!branch.activeInHierarchy()) {
        return;
    }
    for (Selectable* control : branch.GetComponents<Selectable>()) {
        if (IsNavigable(*control)) {
            controls.push_back(control);
        }
    }
    for (const Transform* child : branch.transform()->children()) {
        const SceneObject& object = *child->gameObject();
        const auto* nested = object.GetComponent<NavigationGroup>();
        // The test against `this` matters when a linked branch contains the group's own object. A
        // disabled nested group does not stop the walk, so its controls join this group.
        if (nested && nested != this && nested->enabled()) {
            continue;
        }
        Collect(object, controls);
    }
}

std::vector<Selectable*> NavigationGroup::Controls() const {
    std::vector<Selectable*> controls;
    Collect(*gameObject(), controls);
    for (const Ref<SceneObject>& branch : linkedBranches) {
        if (const SceneObject* linked = branch.Get()) {
            Collect(*linked, controls);
        }
    }
    // A linked branch may lie inside the group's own; each control counts once.
    std::vector<Selectable*> unique;
    // The first occurrence is kept in walk order, because the order settles ties in Neighbour.
    for (Selectable* control : controls) {
        if (std::find(unique.begin(), unique.end(), control) == unique.end()) {
            unique.push_back(control);
        }
    }
    return unique;
}

// Climbs from the control through its parents. The group's own object is tried first, so it wins
// when a linked branch holds the control too.
SceneObject* NavigationGroup::BranchOf(const Selectable& control) const {
    const auto holds = [&control](const SceneObject* branch) {
        for (const SceneObject* node = control.gameObject(); node; node = node->Parent()) {
            if (node == branch) {
                return true;
            }
        }
        return false;
    };
    if (holds(gameObject())) {
        return gameObject();
    }
    for (const Ref<SceneObject>& branch : linkedBranches) {
        if (SceneObject* linked = branch.Get(); linked && holds(linked)) {
            return linked;
        }
    }
    return nullptr;
}

// `order` is left untouched when the result is false.
bool NavigationGroup::ScreenSortingOrder(int& order) const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        return false;
    }
    const Canvas* root = canvas->rootCanvas();
    if (root->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) {
        return false;
    }
    order = root->sortingOrder;
    return true;
}

Selectable* NavigationGroup::Neighbour(const std::vector<Selectable*>& controls, const Selectable& from,
                                       MoveDirection direction) {
    const Vector2 way = DirectionVector(direction);
    const RectTransform* origin = from.GetComponent<RectTransform>();
    if (!origin || (way.x == 0.0f && way.y == 0.0f)) {
        return nullptr;
    }
    const Vector2 start = origin->screenRect().center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* control : controls) {
        const RectTransform* rect = control->GetComponent<RectTransform>();
        if (control == &from || !rect) {
            continue;
        }
        const Vector2 offset = rect->screenRect().center() - start;
        // The dot product gives progress along the direction, the cross product the offset to the
        // side. Going Right, a control at offset (100, 10) scores 100 + 2 * 10 = 120 and beats a
        // nearer one at (60, 40), which scores 60 + 2 * 40 = 140.
        const float along = offset.x * way.x + offset.y * way.y;
        if (along < kLevel) {
            continue;
        }
        const float sideways = std::abs(offset.x * way.y - offset.y * way.x);
        const float score = along + kSidewaysWeight * sideways;
        // The strict comparison lets the earlier control win a tie.
        if (!best || score < bestScore) {
            best = control;
            bestScore = score;
        }
    }
    return best;
}

} // namespace engine
