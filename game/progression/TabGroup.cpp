/*
 * Paints a strip of tabs and switches the pages that go with them. Tabs subscribe themselves;
 * hovering and selecting first reset the others to idle and then paint the tab concerned. The
 * selected tab is left out of the reset, so it keeps its look while the pointer moves over its
 * neighbours.
 */
#include "game/progression/TabGroup.h"

#include "engine/core/Transform.h"
#include "game/progression/TabButton.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

engine::Color Transparent(engine::Color color) {
    color.a = 0.0f;
    return color;
}

} // namespace

void TabGroup::Subscribe(engine::Ref<TabButton> button) {
    tabButtons.push_back(button);
}

void TabGroup::ResetTabs() {
    for (const auto& button : tabButtons) {
        if (selectedTab && button == selectedTab) {
            continue;
        }
        button->background->sprite = tabIdle;
        if (!alphaOn) {
            button->tabText->color = engine::Color::White();
        } else {
            button->background->color = Transparent(button->background->color);
            button->tabText->color = kGrey;
            button->icon->color = kGrey;
        }
    }
}

void TabGroup::OnTabEnter(engine::Ref<TabButton> button) {
    // Clears a hover look left on another tab before this one is painted.
    ResetTabs();
    if (!selectedTab || button != selectedTab) {
        button->background->sprite = tabHover;
        if (!alphaOn) {
            button->tabText->color = engine::Color::Black();
        }
    }
}

void TabGroup::OnTabExit(engine::Ref<TabButton>) {
    ResetTabs();
}

void TabGroup::OnTabSelected(engine::Ref<TabButton> button) {
    // Set before the reset, so the previously selected tab turns idle and this one is skipped.
    selectedTab = button;
    ResetTabs();
    button->background->sprite = tabActive;
    if (!alphaOn) {
        button->tabText->color = engine::Color::Black();
    } else if (button->background->color == engine::Color::White()) {
        button->tabText->color = kGrey;
        button->icon->color = kGrey;
        button->background->color = Transparent(button->background->color);
    } else {
        button->tabText->color = engine::Color::White();
        button->icon->color = engine::Color::White();
        button->background->color = engine::Color::White();
    }

    // The page follows the tab's place in the hierarchy, not the order of subscription. For child
    // 2 of three, pages 0 and 1 are hidden and page 2 is toggled; an index past the last page
    // hides them all.
    const int index = button->transform()->GetSiblingIndex();
    for (int i = 0; i < static_cast<int>(objectsToSwap.size()); ++i) {
        engine::Ref<engine::SceneObject> page = objectsToSwap[static_cast<std::size_t>(i)];
        page->SetActive(i == index ? !page->activeSelf() : false);
    }
}

} // namespace game
