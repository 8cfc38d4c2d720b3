/*
 * Builds the part of a mission world that the fixtures share and offers factories for quests,
 * sites and their HUD pieces. SetUp creates the flame engine, the HUD with its screens, the route
 * drawer and a wired survival component, and keeps pointers to them for the tests. It makes no
 * quest system and no site, so a derived fixture calls it first and then adds its own. MakeSite
 * and MakeQuest go together through a number: the digits in a site's name are matched with a
 * quest's index.
 */
#pragma once

#include "game/fire/FireTestScene.h"

#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/FiredObject.h"
#include "game/missions/GlobalResistance.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CalculatePath.h"
#include "game/ui/UIManager.h"

#include <memory>
#include <string>

namespace mission_testing {

/// A fire world with the mission HUD, the route drawer and helpers for mission records and sites.
class MissionScene : public fire_testing::FireTestScene {
protected:
    // These pointers stay null until SetUp has run, so a derived fixture must call it before using
    // them.
    game::UIManager* hud = nullptr;
    engine::Slider* bar = nullptr;
    engine::SceneObject* failScreen = nullptr;
    engine::SceneObject* carControls = nullptr;
    game::CalculatePath* route = nullptr;
    /// The firefighter's survival component with its gauges, overlays and death-screen buttons.
    game::GlobalResistance* survival = nullptr;

    void SetUp() override {
        MakeFlameEngine();
        hud = Make("HUD")->AddComponent<game::UIManager>();
        bar = Make("bar")->AddComponent<engine::Slider>();
        hud->taskIterationBar = bar;
        failScreen = Make("fail screen");
        // Hidden from the start, so a test that finds it active knows the failure showed it.
        failScreen->SetActive(false);
        hud->questFailUI = failScreen;
        carControls = Make("car controls");
        hud->carControls = carControls;
        engine::SceneObject* routeHolder = Make("route");
        route = routeHolder->AddComponent<game::CalculatePath>();
        // The line renderer sits on the same object as the path component but is still handed over
        // explicitly.
        route->pathRenderer = routeHolder->AddComponent<engine::LineRenderer>();
        route->fireHouseButton = Make("fire house button")->AddComponent<engine::Button>();
        survival = MakeSurvival(Make("survival"));
    }

    /// A survival component on `holder`, wired to its HUD: gauges, panels, overlays and the death
    /// screen's buttons (hidden), each second-chance label on its countdown ring.
    game::GlobalResistance* MakeSurvival(engine::SceneObject* holder) {
        auto* resistance = holder->AddComponent<game::GlobalResistance>();
        resistance->healthPercent = Make("health percent")->AddComponent<engine::TextLabel>();
        resistance->oxygenPercent = Make("oxygen percent")->AddComponent<engine::TextLabel>();
        resistance->healthIndicator = Make("health gauge")->AddComponent<engine::Image>();
        resistance->oxygenIndicator = Make("oxygen gauge")->AddComponent<engine::Image>();
        resistance->healthGroup = Make("health panel")->AddComponent<engine::CanvasGroup>();
        resistance->oxygenGroup = Make("oxygen panel")->AddComponent<engine::CanvasGroup>();
        resistance->cameraBurn = Make("burn overlay");
        resistance->cameraBurn->SetActive(false);
        resistance->blurry = Make("smoke overlay")->AddComponent<translucent::TranslucentImage>();
        // A fully transparent colour keeps the smoke overlay invisible at first while its object
        // stays active.
        resistance->blurry->color = engine::Color::Clear();
        resistance->respawnButton = HiddenButton("respawn");
        resistance->moreTimeButton = HiddenButton("more time");
        // Unlike the two second-chance buttons, this one starts visible.
        resistance->toLobbyButton = Make("to lobby")->AddComponent<engine::Button>();
        // RingLabel hangs its objects under the button it is given, so both buttons must exist by
        // now.
        resistance->secondsLeftToRespawnButtonText = RingLabel(*resistance->respawnButton);
        resistance->secondsLeftToAddTimeButtonText = RingLabel(*resistance->moreTimeButton);
        return resistance;
    }

    // The index counts from 1, so quest 2 belongs at position 1 of the quest list. The name built
    // from it, such as "Quest2", is also the key under which the tests find the stored status.
    static std::shared_ptr<game::Quest> MakeQuest(int index, int iterations = 3, float timeToSolve = 60.0f) {
        auto quest = std::make_shared<game::Quest>();
        quest->name = "Quest" + std::to_string(index);
        quest->questIndex = index;
        quest->iterations = iterations;
        quest->timeToSolve = timeToSolve;
        return quest;
    }

    /// A site named `name` with fog and `burnables` dark crates, each with a hidden fire icon.
    game::FiredObject* MakeSite(const std::string& name, int burnables = 2) {
        // The name decides which mission finds the site: "Site_12a" belongs to mission 12. With
        // zero burnables the fire list stays empty, which is enough for tests that only look sites
        // up.
        engine::SceneObject* siteObject = Make(name);
        auto* site = siteObject->AddComponent<game::FiredObject>();
        engine::SceneObject* fog = Make(name + " fog");
        fog->SetActive(false);
        site->fireFog = fog;
        for (int i = 0; i < burnables; ++i) {
            // The crates stand in a row 3 units apart, so the third one is at x = 6.
            Cindral::FlammableObject* crate =
                MakeCrate(name + " crate " + std::to_string(i), {3.0f * static_cast<float>(i), 0.5f, 0.0f});
            engine::SceneObject* icon = Make(name + " icon " + std::to_string(i));
            icon->SetActive(false);
            crate->fireIcon = icon;
            // The crate stays off until the mission start switches it on, so it cannot be lit
            // before that.
            crate->gameObject()->SetActive(false);
            site->fireList.emplace_back(crate->gameObject());
        }
        return site;
    }

    // The object is switched off before the button is added, so the button is at no point active.
    engine::Button* HiddenButton(const std::string& name) {
        engine::SceneObject* object = Make(name + " button");
        object->SetActive(false);
        return object->AddComponent<engine::Button>();
    }

    // Nests the label under a ring image and the ring under the button, so showing or hiding the
    // button takes both along. The button's name goes into theirs, which keeps the two countdowns
    // apart.
    engine::TextLabel* RingLabel(engine::Button& button) {
        engine::SceneObject* ring = Make(button.name() + " ring", button.gameObject());
        ring->AddComponent<engine::Image>();
        return Make(button.name() + " countdown", ring)->AddComponent<engine::TextLabel>();
    }

    // An index past the end throws from at(). The component is dereferenced unchecked, so every
    // entry must carry a FlammableObject, as those from MakeSite do.
    static Cindral::FlammableObject& Burnable(const game::FiredObject& site, std::size_t i) {
        return *site.fireList.at(i)->GetComponent<Cindral::FlammableObject>();
    }
};

} // namespace mission_testing
