#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace game {

class TabButton;

/// A strip of tabs switching the pages of a menu. Page i belongs to the tab that is child i of its
/// parent; selecting a tab toggles its page and hides the others.
class TabGroup : public engine::Component {
public:
    /// The strip's tabs, added by the tabs themselves.
    std::vector<engine::Ref<TabButton>> tabButtons;
    engine::Sprite tabIdle, tabHover, tabActive;
    /// The selected tab; empty before the first click.
    engine::Ref<TabButton> selectedTab;
    /// The pages, in the order of the tabs among their parent's children.
    std::vector<engine::Ref<engine::SceneObject>> objectsToSwap;
    /// Colour mode: idle tabs lose their background and turn grey instead of white text.
    bool alphaOn = false;

    /// Adds `button` to the strip.
    void Subscribe(engine::Ref<TabButton> button);
    /// Paints hovering over `button` (unless it is the selected one).
    void OnTabEnter(engine::Ref<TabButton> button);
    void OnTabExit(engine::Ref<TabButton> button);
    /// Selects `button`, paints it active and toggles its page, hiding every other page.
    void OnTabSelected(engine::Ref<TabButton> button);
    /// Paints every tab but the selected one idle.
    void ResetTabs();
};

} // namespace game
