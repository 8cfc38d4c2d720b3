#pragma once

#include "game/missions/MissionScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/firefighter/Abilities.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/missions/Inventory.h"
#include "game/missions/UIWinScript.h"
#include "packages/audio_manager/AudioManager.h"

#include <memory>
#include <vector>

namespace mission_testing {

/// A city scene (build index 4) with a firefighter, the result screens, a three-mission catalogue
/// and the site of mission 2 ("Site_2a", two dark crates). The mission is started by StartMission.
class MissionRun : public MissionScene {
protected:
    engine::SceneObject* firefighter = nullptr;
    game::MovementInput* movement = nullptr;
    game::Abilities* abilities = nullptr;
    game::UIWinScript* result = nullptr;
    engine::SceneObject* winScreen = nullptr;
    engine::TextLabel* moneyLabel = nullptr;
    engine::TextLabel* reputationLabel = nullptr;
    engine::TextLabel* experienceLabel = nullptr;
    engine::TextLabel* claimLabel = nullptr;
    game::QuestSystem* quests = nullptr;
    game::Inventory* inventory = nullptr;
    game::FiredObject* site = nullptr;
    std::shared_ptr<game::Quest> quest;

    void SetUp() override {
        for (int index :
             {game::GameManager::TUTORIAL, game::GameManager::MAIN_MENU, game::GameManager::OPEN_WORLD}) {
            world.scenes().Register(index, "Scene" + std::to_string(index), [](engine::Scene&) {});
        }
        world.scenes().LoadScene(game::GameManager::OPEN_WORLD);
        MissionScene::SetUp();
        RegisterSounds();

        firefighter = survival->gameObject();
        firefighter->SetTag("FireFighter");
        {
            // Their own behaviour needs a whole player rig; here they are the handles the mission
            // flow reaches for.
            engine::ConstructionScope scope;
            movement = firefighter->AddComponent<game::MovementInput>();
            movement->SetEnabled(false);
            abilities = firefighter->AddComponent<game::Abilities>();
            abilities->SetEnabled(false);
        }

        result = Make("result screens")->AddComponent<game::UIWinScript>();
        winScreen = Make("win screen");
        winScreen->SetActive(false);
        result->WinUI = winScreen;
        result->FailUI = failScreen;
        moneyLabel = Label("money reward");
        reputationLabel = Label("reputation reward");
        experienceLabel = Label("experience reward");
        claimLabel = Label("claim");
        result->moneyReword = moneyLabel;
        result->reputatuinReward = reputationLabel;
        result->expReward = experienceLabel;
        result->claimText = claimLabel;
        result->doubleReward = Make("double reward");

        quests = game::QuestSystem::Instance();
        quests->quests = {MakeQuest(1), MakeQuest(2, 2, 90.0f), MakeQuest(3)};
        quest = quests->quests[1];
        quest->moneyReward = 100;
        quest->reputationReword = 7;
        quest->experienceReward = 30;
        site = MakeSite("Site_2a", 2);

        inventory = game::Inventory::Instance();
        inventory->selectedQuest = quest;
        inventory->currentEarning = 1.25f;
        // The dressing needs the shop's items; tests of the mission itself start it directly.
        inventory->alreadyEquiped = true;
    }

    void StartMission() { inventory->QuestRun(); }

    /// A game manager with its loading screen, made before the first frame runs its start.
    game::GameManager* MakeGameManager() {
        // A player past the tutorial, so the manager's own start heads for the menu too.
        engine::PlayerPrefs::SetInt(game::GameManager::kTutorialCompletedKey, 1);
        engine::ConstructionScope scope;
        engine::SceneObject* holder = Make("game manager");
        auto* manager = holder->AddComponent<game::GameManager>();
        manager->loadingScreen = Make("loading screen")->AddComponent<engine::CanvasGroup>();
        manager->loadingBar = Make("loading bar");
        return manager;
    }

    engine::TextLabel* Label(const std::string& name) {
        return Make(name)->AddComponent<engine::TextLabel>();
    }

    static bool Playing(game::GameManager::BackgroundSounds cue) {
        return audio_manager::AudioManager::Instance().IsSoundPlaying(cue);
    }

private:
    static void RegisterSounds() {
        audio_manager::AudioManager& audio = audio_manager::AudioManager::Instance();
        for (auto cue : {game::GameManager::COUGH, game::GameManager::SCREAM}) {
            audio.RegisterSound(
                cue, engine::AudioClip::FromSamples("cue", std::vector<float>(4800, 0.2f), 1, 48000));
        }
    }
};

} // namespace mission_testing
