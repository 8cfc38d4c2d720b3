#pragma once

namespace content {

class CityLayout;
struct MainMenuSceneParts;

/// The main menu's screens and the MainMenu component that runs them: the title view (start, free
/// coins), the profile and money bar, the garage view (stick, camera touch area, map button), the
/// settings panel with its tabs, the profile panel, the mission map with one marker per mission and
/// its info card, the rating prompt and the small info panels.
class MenuPanelsBuilder {
public:
    /// Builds every screen; the MainMenu's object is left inactive for the caller to start once the
    /// shops are wired. Needs the garage built and the missions in the QuestSystem first; the map
    /// draws `city` and puts each marker on its mission's site.
    static void Build(MainMenuSceneParts& parts, const CityLayout& city);
};

} // namespace content
