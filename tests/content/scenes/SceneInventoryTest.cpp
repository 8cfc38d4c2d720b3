#include "content/scenes/ShippedGameTest.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Component types the shipped scenes are not meant to carry.
const std::set<std::string> kNotPlaced = {
    // Debugging aids: placed in every scene with --debug only (see DebugAidsTest).
    "DebugFlammableVFXBox",
    "TimeScaleUI",
    "SceneLoader",
    // A stub with one reference and no behaviour.
    "getquestlist",
    // Twins of what the game does once: the attribution twin of AttributionInit (one per game, or
    // the game reports each start twice), the fallback for vegetation-package trees the city does
    // not grow (its terrain trees burn through CindralTerrain).
    "AttributionInitializer",
    "TreeUnMasker",
    // Alternatives to what the scenes do another way: the sites burn FlammableObject volumes and
    // count them out in the extinguishing step, the truck's arrival has its own camera, the
    // tutorial leaves through its own NextScene step and CarInteraction tints the siren ring itself.
    "Fire",
    "FireManagement",
    "QuestCompleteChecker",
    "cameraanimationrunning",
    "NextScene",
    "ChangeSirenCircleIcon",
    // Water doses beside the hose's drag the put-out area away from the sweep's, so the hose puts
    // out less: a standing sprinkler at a site, or drops of the jet itself (the tutorial's
    // progress ring falls back when they wet the fire).
    "SphereExtinguish",
    "ParticleExtinguish",
};

/// The bases of one declaration, access and `virtual` words dropped.
std::vector<std::string> Bases(const std::string& list) {
    std::vector<std::string> bases;
    std::string current;
    int depth = 0;
    const auto finish = [&] {
        std::istringstream words(current);
        std::string word, base;
        while (words >> word) {
            if (word != "public" && word != "protected" && word != "private" && word != "virtual") {
                base += word;
            }
        }
        bases.push_back(base);
        current.clear();
    };
    for (char c : list) {
        depth += c == '<' ? 1 : c == '>' ? -1 : 0;
        if (c == ',' && depth == 0) {
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return bases;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Each class or struct of `source` declared with bases (templates and enums left out): name and bases.
std::vector<std::pair<std::string, std::vector<std::string>>> Declarations(const std::string& source) {
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const std::string keyword : {"class", "struct"}) {
        for (std::size_t at = source.find(keyword); at != std::string::npos;
             at = source.find(keyword, at + keyword.size())) {
            const std::size_t after = at + keyword.size();
            if ((at > 0 && IsWordChar(source[at - 1])) || after >= source.size() || source[after] != ' ') {
                continue;
            }
            const std::size_t lineStart =
                source.rfind('\n', at) == std::string::npos ? 0 : source.rfind('\n', at) + 1;
            const std::string before = source.substr(lineStart, at - lineStart);
            if (before.find("template") != std::string::npos || before.find("enum") != std::string::npos ||
                before.find("friend") != std::string::npos) {
                continue;
            }
            std::size_t end = after + 1;
            while (end < source.size() && IsWordChar(source[end])) {
                ++end;
            }
            const std::string name = source.substr(after + 1, end - after - 1);
            std::size_t colon = source.find_first_not_of(" \t\r\n", end);
            if (colon != std::string::npos && source.compare(colon, 5, "final") == 0) {
                colon = source.find_first_not_of(" \t\r\n", colon + 5);
            }
            if (name.empty() || colon == std::string::npos || source[colon] != ':' ||
                source.compare(colon, 2, "::") == 0) {
                continue;
            }
            const std::size_t body = source.find_first_of("{;", colon);
            if (body != std::string::npos && source[body] == '{') {
                found.emplace_back(name, Bases(source.substr(colon + 1, body - colon - 1)));
            }
        }
    }
    return found;
}

std::string ShortName(const std::string& qualified) {
    const std::size_t colons = qualified.rfind("::");
    return colons == std::string::npos ? qualified : qualified.substr(colons + 2);
}

/// Every component type declared in the game's headers, read from the headers themselves so a new
/// component is counted the day it is written. A base the rule does not know fails the test rather
/// than being skipped. `basesOf` receives each type's bases.
std::set<std::string> GameComponentTypes(std::map<std::string, std::vector<std::string>>& basesOf) {
    // Bases that make a component, and bases that a component may carry beside one.
    const std::set<std::string> componentBases = {"engine::Component", "netsdk::CallbacksComponent"};
    const std::set<std::string> sideBases = {"engine::PointerHandler", "netsdk::Observable"};
    const auto makesComponent = [&](const std::string& base) {
        return componentBases.contains(base) || ShortName(base).starts_with("Singleton<") ||
               base.starts_with("game::Singleton<") || base.starts_with("Singleton<");
    };
    std::map<std::string, std::vector<std::string>> declared;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FF_GAME_SOURCE_DIR)) {
        if (entry.path().extension() != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (auto& [name, bases] : Declarations(text.str())) {
            declared[name] = std::move(bases);
        }
    }
    std::set<std::string> components;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : declared) {
            for (const std::string& base : bases) {
                if ((makesComponent(base) || components.contains(ShortName(base))) &&
                    components.insert(name).second) {
                    grew = true;
                }
            }
        }
    }
    for (const auto& [name, bases] : declared) {
        for (const std::string& base : bases) {
            const bool known =
                makesComponent(base) || sideBases.contains(base) || declared.contains(ShortName(base));
            EXPECT_TRUE(known) << name << " derives from " << base << ": say whether that makes a component";
        }
    }
    basesOf = declared;
    return components;
}

/// A shared base has no object of its own: it is placed where a type derived from it is.
void AddPlacedBases(std::set<std::string>& placed,
                    const std::map<std::string, std::vector<std::string>>& basesOf) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& type : std::set<std::string>(placed)) {
            const auto found = basesOf.find(type);
            if (found == basesOf.end()) {
                continue;
            }
            for (const std::string& base : found->second) {
                grew = placed.insert(ShortName(base)).second || grew;
            }
        }
    }
}

class SceneInventoryTest : public scene_testing::ShippedGameTest {
protected:
    /// Game component types met in each scene, by scene name.
    std::map<std::string, std::set<std::string>> inventory;

    void Record(const std::set<std::string>& gameTypes) {
        world.ForEachObject([&](engine::SceneObject& object) {
            for (const auto& component : object.components()) {
                const std::string type = engine::ShortTypeName(typeid(*component));
                if (gameTypes.contains(type)) {
                    inventory[object.scene()->name()].insert(type);
                }
            }
        });
    }

    /// Builds every template the scenes registered, under an inactive holder so none of them runs,
    /// and records it as "templates".
    void RecordTemplates(const std::set<std::string>& gameTypes) {
        engine::SceneObject* holder = Make("Template Holder");
        holder->SetActive(false);
        for (const std::string& name : world.templates().names()) {
            engine::SceneObject* copy = engine::Instantiate(
                name, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), holder->transform());
            RecordTree(*copy, "templates", gameTypes);
        }
    }

    void RecordTree(const engine::SceneObject& object, const std::string& where,
                    const std::set<std::string>& gameTypes) {
        for (const auto& component : object.components()) {
            const std::string type = engine::ShortTypeName(typeid(*component));
            if (gameTypes.contains(type)) {
                inventory[where].insert(type);
            }
        }
        for (const engine::Transform* child : object.transform()->children()) {
            RecordTree(*child->gameObject(), where, gameTypes);
        }
    }

    /// Opens `index` and records what it carries while it runs for `seconds`, so the objects the
    /// scene makes as it plays (fires, their triggers, effect objects) count as well.
    void Visit(int index, float seconds, const std::set<std::string>& gameTypes) {
        Open(index);
        for (float run = 0.0f; run < seconds; run += 0.5f) {
            Record(gameTypes);
            Simulate(0.5f);
        }
        Record(gameTypes);
    }
};

TEST_F(SceneInventoryTest, EveryGameComponentIsPlacedInAShippedScene) {
    std::map<std::string, std::vector<std::string>> basesOf;
    const std::set<std::string> gameTypes = GameComponentTypes(basesOf);
    ASSERT_FALSE(gameTypes.empty());
    content->HandToGame();
    game::Inventory::Instance()->selectedQuest = content->data.missions.quests.front();
    using M = game::GameManager;
    for (const int index :
         {0, int(M::LOADING_MENU), int(M::TUTORIAL), int(M::MAIN_MENU), int(M::OPEN_WORLD)}) {
        Visit(index, 6.0f, gameTypes);
    }
    RecordTemplates(gameTypes);

    std::set<std::string> placed;
    std::cout << "Game components by scene:\n";
    for (const auto& [scene, types] : inventory) {
        std::cout << "  " << scene << ":";
        for (const std::string& type : types) {
            std::cout << " " << type;
        }
        std::cout << "\n";
        placed.insert(types.begin(), types.end());
    }
    AddPlacedBases(placed, basesOf);
    for (const std::string& type : gameTypes) {
        if (kNotPlaced.contains(type)) {
            EXPECT_FALSE(placed.contains(type)) << type << " is placed now: take it off the list";
        } else {
            EXPECT_TRUE(placed.contains(type)) << type << " is in no shipped scene";
        }
    }
    for (const std::string& type : kNotPlaced) {
        EXPECT_TRUE(gameTypes.contains(type)) << type << " is listed but no longer a game component";
    }
}

} // namespace
