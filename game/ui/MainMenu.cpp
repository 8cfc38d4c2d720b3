/*
 * Runs the main menu and keeps money, experience and level in step with the save record. Awake
 * loads the profile into the fields and Start fills the labels; later money changes reach the
 * field and the record at once, while Update and FixedUpdate let the bar and the figures catch up.
 * Each save fetches the record, alters its own fields and writes it back, so the others survive.
 * The mission map handler sorts the markers and restores their stored statuses, and on opening
 * settles which mission is on offer before it draws them.
 */
#include "game/ui/MainMenu.h"
#include "game/core/DevShortcuts.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/effects/FPSDisplay.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/progression/GraphicsTab.h"
#include "game/progression/SaveSystem.h"
#include "game/services/Ads_Manager.h"
#include "game/services/RateUsMenu.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/QuestUIItem.h"
#include "packages/audio_manager/AudioManager.h"
#include "packages/camera_rig/DollyCamera.h"
#include "packages/netsdk/Network.h"

#include <climits>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr int kDevGoldPerFrame = 100;
// The end is exclusive, so the numbers run from 0 to 9998.
constexpr int kNicknameNumberEnd = 9999;
constexpr int kPicksPerDifficulty = 10;
constexpr float kDefaultVolumePercent = 100.0f;
constexpr int kEntriesPerRatingPrompt = 3;

/// Balances stay within an int: a sum past the top is held at the top instead of wrapping.
int ClampedSum(int balance, int value) {
    // Widened before adding, because INT_MAX + 1 would overflow an int. Only the top is held here;
    // the money methods refuse a sum below 0 before they call.
    const long long sum = static_cast<long long>(balance) + value;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

/// One counting step of a displayed figure toward its balance, truncated toward zero.
int CountToward(int shown, int balance, float step) {
    const double distance = static_cast<double>(balance) - shown;
    // Within one step the figure lands on the balance, so it settles instead of swinging around
    // it.
    if (std::fabs(distance) <= step) {
        return balance;
    }
    // With a step of 10, a figure going from 0 to 25 reads 10, 20, 25. The step must be at least
    // 1: truncation would undo a smaller one and a rising figure would never move.
    return static_cast<int>(std::trunc(shown + std::copysign(static_cast<double>(step), distance)));
}

bool IsFinished(QuestSystem::QuestStatus status) {
    return status == QuestSystem::completedQuest || status == QuestSystem::goldCompletedQuest;
}

} // namespace

void MainMenu::Awake() {
    auto& audio = audio_manager::AudioManager::Instance();
    // The store keeps volumes in percent and the audio manager is given a fraction: 80 becomes
    // 0.8.
    audio.SetSoundVolume(engine::PlayerPrefs::GetFloat(kSoundKey, kDefaultVolumePercent) / 100.0f);
    audio.SetMusicVolume(engine::PlayerPrefs::GetFloat(kMusicKey, kDefaultVolumePercent) / 100.0f);
    ReadProfile();
    // The menu is rebuilt on every load, so the count lives in the store: the third entry is
    // reached across loads and across runs alike.
    enterCount = engine::PlayerPrefs::GetInt(kEnterCountKey, 0);
}

void MainMenu::CountEntry() {
    // Raised before the test, so the prompt comes at entries 3, 6, 9 and so on.
    engine::PlayerPrefs::SetInt(kEnterCountKey, ++enterCount);
    if (enterCount % kEntriesPerRatingPrompt == 0) {
        engine::Ref<engine::SceneObject> panel = rateUsPanel;
        engine::Ref<RateUsMenu> prompt = panel->GetComponent<RateUsMenu>();
        prompt->StartRateUs();
    }
}

// Sets profileRead_, which the money and level methods test so that they can load the profile
// themselves when called before Awake. Without that they would add to the default 0 and save the
// result over the real balance.
void MainMenu::ReadProfile() {
    const game::SaveData saves = SaveSystem::CreateOrGetSaves();
    silver = saves.silver;
    gold = saves.gold;
    reputation = saves.reputation;
    currentLVL = saves.lvl;
    experience = saves.experience;
    profileRead_ = true;
    if (levelBar) {
        // Set directly, so the bar starts at the saved experience and Update animates only what is
        // gained later.
        levelBar->SetValue(static_cast<float>(experience));
    }
}

void MainMenu::Start() {
    // Quality goes back to 0 on every start, in the store and in the tab alike, whereas the
    // frame-rate choice is restored from the store.
    engine::PlayerPrefs::SetInt(kQualityKey, 0);
    if (graphics) {
        graphics->QualityChange(0);
        graphics->FPSChange(engine::PlayerPrefs::GetInt(kFpsKey, 0));
    }
    if (nicknameTMP) {
        // Until a nickname is stored, each start shows a newly drawn one. It is not stored here;
        // SaveProfile stores whatever the label holds.
        nicknameTMP->text = engine::PlayerPrefs::HasKey(kNicknameKey)
                                ? engine::PlayerPrefs::GetString(kNicknameKey)
                                : "Player" + std::to_string(engine::Random::Range(0, kNicknameNumberEnd));
    }
    // The displayed figures begin at the balances, so FixedUpdate has nothing to count until one
    // of them changes.
    newSilver = silver;
    newGold = gold;
    if (silverTMP) {
        silverTMP->text = NumberFormat::N0(newSilver);
    }
    if (goldTMP) {
        goldTMP->text = NumberFormat::N0(newGold);
    }
    // Only the main-menu scene's menu carries the prompt; the bare profile holder of the other
    // scenes is no entry.
    if (rateUsPanel) {
        CountEntry();
    }
    engine::Log::Debug(engine::PlayerPrefs::GetString(SaveSystem::kSavesKey));
}

void MainMenu::Update() {
    if (levelTMP) {
        levelTMP->text = std::to_string(currentLVL);
    }
    if (levelBar) {
        const float target = static_cast<float>(experience);
        // The bar trails experience by smoothSpeed units per second, so a gain of 10 at speed 5
        // takes two seconds. Experience is saved with each step.
        if (levelBar->value() != target) {
            levelBar->SetValue(engine::Mathf::MoveTowards(levelBar->value(), target,
                                                          smoothSpeed * engine::Time::deltaTime()));
            SaveExperience();
        }
        // Tests the bar and not experience, so the level-up waits until the player has seen the
        // bar fill.
        if (levelBar->value() == static_cast<float>(lvlOffset)) {
            checkLVL();
        }
    }
    if (DevShortcuts::Key(engine::KeyCode::M)) {
        // Not saved here; the next SmoothGoldChange writes it together with its own change.
        gold = ClampedSum(gold, kDevGoldPerFrame);
    }
    if (DevShortcuts::Key(engine::KeyCode::N)) {
        ++currentLVL;
        game::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.lvl = currentLVL;
        SaveSystem::SaveData(saves);
    }
}

void MainMenu::FixedUpdate() {
    // The label text is rebuilt only while its figure still differs from the balance.
    if (newSilver != silver) {
        newSilver = CountToward(newSilver, silver, currencyChangeSpeed);
        if (silverTMP) {
            silverTMP->text = NumberFormat::N0(newSilver);
        }
    }
    if (newGold != gold) {
        newGold = CountToward(newGold, gold, currencyChangeSpeed);
        if (goldTMP) {
            goldTMP->text = NumberFormat::N0(newGold);
        }
    }
}

void MainMenu::SmoothGoldChange(int value, bool& haveEnough) {
    if (!profileRead_) {
        ReadProfile();
    }
    // Spending is a negative value: with 300 gold, -300 passes and leaves 0, while -301 is
    // refused. Widened so that the sum itself cannot overflow.
    if (static_cast<long long>(gold) + value < 0) {
        haveEnough = false;
        return;
    }
    haveEnough = true;
    gold = ClampedSum(gold, value);
    engine::Log::Debug("Gold var '" + std::to_string(gold) + "', value var '" + std::to_string(value) + "' ");
    game::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.gold = gold;
    SaveSystem::SaveData(saves);
}

// For callers such as GetFreeCoins that need no answer; a refused spend goes unreported.
void MainMenu::SmoothGoldChange(int value) {
    bool haveEnough = false;
    SmoothGoldChange(value, haveEnough);
}

void MainMenu::SmoothSilverChange(int value, bool& haveEnough) {
    if (!profileRead_) {
        ReadProfile();
    }
    // Same rule as for gold: a balance of exactly 0 is allowed, one below it is not.
    if (static_cast<long long>(silver) + value < 0) {
        haveEnough = false;
        return;
    }
    haveEnough = true;
    silver = ClampedSum(silver, value);
    game::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.silver = silver;
    SaveSystem::SaveData(saves);
}

void MainMenu::SmoothSilverChange(int value) {
    bool haveEnough = false;
    SmoothSilverChange(value, haveEnough);
}

void MainMenu::checkLVL() {
    if (!profileRead_) {
        ReadProfile();
    }
    // With 130 experience at a threshold of 100, the level rises by one, experience becomes 0 and
    // the next threshold is 200. One call raises one level at most.
    if (experience >= lvlOffset) {
        // Doubling anything above half of INT_MAX would overflow, so the threshold stops at
        // INT_MAX.
        lvlOffset = lvlOffset > INT_MAX / 2 ? INT_MAX : lvlOffset * 2;
        ++currentLVL;
        experience = 0;
        if (levelBar) {
            levelBar->SetMaxValue(static_cast<float>(lvlOffset));
            levelBar->SetValue(0.0f);
        }
    }
    // Reached without a level-up too, so a call made after a gain stores the new experience either
    // way.
    game::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.experience = experience;
    saves.lvl = currentLVL;
    SaveSystem::SaveData(saves);
}

void MainMenu::SaveExperience() {
    game::SaveData saves = SaveSystem::CreateOrGetSaves();
    saves.experience = experience;
    SaveSystem::SaveData(saves);
}

void MainMenu::StartGame() {
    GameManager* manager = GameManager::Instance();
    // Without a manager the game counts as single-player, and the scene's own firefighter is
    // shown.
    if (manager && manager->multiplayer) {
        // The networking client logs a spawn it cannot make (outside a room); the garage opens anyway.
        engine::SceneObject* player = netsdk::Network::Client().Instantiate(
            PlayerTemplate.name(), playerSpawn->position(), playerSpawn->rotation());
        // Null after a failed spawn, so code that uses LocalPlayer has to allow for that.
        LocalPlayer = player ? player->GetComponent<MovementInput>() : nullptr;
    } else {
        Character->SetActive(true);
    }
    dollyCam->gameObject()->SetActive(false);
    mainMenuCanvas->SetActive(false);
    lobbyCanvas->SetActive(true);
    carMark->SetActive(true);
    clothesMark->SetActive(true);
}

void MainMenu::EnableMenu(engine::Ref<engine::SceneObject> activeMenu) {
    if (!activeMenu->activeSelf()) {
        // Closing all five first keeps them exclusive. startMenu and infoQuestMenu are not in the
        // list, so they stay as they are.
        for (const auto& panel : {settingsMenu, profileMenu, trucksMenu, clothesMenu, achievementsMenu}) {
            panel->SetActive(false);
        }
        if (!activeMenu->activeInHierarchy()) {
            activeMenu->SetActive(true);
            currentMenu = activeMenu;
            // Going straight from one panel to another keeps the scale at 0; closing the open one
            // sets it back to 1.
            engine::Time::SetTimeScale(0.0f);
        }
    } else {
        engine::Time::SetTimeScale(1.0f);
        activeMenu->SetActive(false);
        // Still names the panel just closed, so currentMenu alone does not tell whether one is
        // open.
        currentMenu = activeMenu;
    }
}

void MainMenu::LoadOpenWorld() {
    // An open panel may have set the scale to 0, and the city must not start frozen.
    engine::Time::SetTimeScale(1.0f);
    engine::Ref<GameManager> manager = GameManager::Instance();
    manager->LoadNewScene(GameManager::OPEN_WORLD);
}

void MainMenu::OpenCloseMissionInfo(bool state) {
    infoQuestMenu->SetActive(state);
}

void MainMenu::GetFreeCoins() {
    Ads_Manager* ads = Ads_Manager::Instance();
    // On this branch no gold is added; the video is requested and the request flagged.
    if (ads && ads->AdsEnabled) {
        ads->ShowRewardVideo(Ads_Manager::kGetFreeCoins);
        ads->getCoinsReward = true;
    } else {
        SmoothGoldChange(kFreeCoins);
    }
}

void MainMenu::ChooseAvatar(int index) {
    if (index < 0 || index >= static_cast<int>(profileIcons.size())) {
        engine::Log::Warning("No avatar " + std::to_string(index));
        return;
    }
    profileAvatar->sprite = profileIcons[static_cast<std::size_t>(index)];
    // Only remembered: the store and lastAvatar change in SaveProfile, so until then ResetAvatar
    // can bring back the former picture.
    iconIndex = index;
}

void MainMenu::ResetAvatar() {
    profileAvatar->sprite = lastAvatar;
}

bool MainMenu::IsValidNickname(const std::string& nickname) {
    std::size_t characters = 0;
    for (const char c : nickname) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            return false;
        }
        // Counts letters, not bytes: continuation bytes of a multi-byte letter are skipped.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    // Four two-byte letters take eight bytes but count as 4 and pass; "abc" counts as 3 and fails.
    return characters >= kMinNicknameLength;
}

void MainMenu::SaveProfile() {
    const std::string typed = nicknameField->text();
    if (!IsValidNickname(typed)) {
        WrongNickname(wrongPopup);
    } else {
        nicknameTMP->text = typed;
    }
    // Runs after a refusal as well. The label then still holds the earlier nickname, which is
    // stored with the chosen avatar.
    engine::PlayerPrefs::SetInt(kAvatarKey, iconIndex);
    engine::PlayerPrefs::SetString(kNicknameKey, nicknameTMP->text);
    // The index may fit no sprite, as when profileIcons is empty; lastAvatar then stays as it was.
    if (iconIndex >= 0 && iconIndex < static_cast<int>(profileIcons.size())) {
        lastAvatar = profileIcons[static_cast<std::size_t>(iconIndex)];
    }
}

void MainMenu::WrongNickname(engine::Ref<engine::SceneObject> popup) {
    popup->SetActive(!popup->activeSelf());
}

void MainMenu::ShowFPS() {
    // The image's enabled flag holds the state of the switch, and the counter's object follows it.
    const bool show = !fpsChecker->enabled();
    fpsChecker->SetEnabled(show);
    fpsCounter->gameObject()->SetActive(show);
}

// Looks in questData, so that must be filled first; an empty catalogue gives false.
bool MainMenu::AnyNewMission() const {
    for (const auto& quest : questData) {
        if (quest && quest->questStatus == QuestSystem::newQuest) {
            return true;
        }
    }
    return false;
}

// Marks one unfinished mission of the list as new, by random picks first and then by a walk in
// list order. False means that the list is empty or all finished, and the caller goes on to the
// next difficulty.
bool MainMenu::OfferNewMissionFrom(const std::vector<engine::Ref<QuestUIItem>>& markers) {
    if (markers.empty()) {
        engine::Log::Warning("The mission map has no marker of one difficulty");
        return false;
    }
    // With one mission open out of ten, ten picks miss it about 35% of the time (0.9 to the tenth
    // power), which the walk below makes up for.
    for (int pick = 0; pick < kPicksPerDifficulty; ++pick) {
        const int index = engine::Random::Range(0, static_cast<int>(markers.size()));
        Quest& quest = markers[static_cast<std::size_t>(index)]->RequireQuest();
        if (!IsFinished(quest.questStatus)) {
            quest.questStatus = QuestSystem::newQuest;
            return true;
        }
    }
    // Random picks can keep landing on finished missions while one is still to play; that one is
    // offered rather than a finished mission of a harder list or the first marker.
    for (const auto& marker : markers) {
        Quest& quest = marker->RequireQuest();
        if (!IsFinished(quest.questStatus)) {
            quest.questStatus = QuestSystem::newQuest;
            return true;
        }
    }
    return false;
}

void MainMenu::ChooseNewMission() {
    // Keeps an offer already made, so reopening the map does not add a second one.
    if (AnyNewMission()) {
        return;
    }
    // Evaluation stops at the first list that yields an offer: normal is tried only when easy has
    // nothing left to play, and hard only after both.
    if (OfferNewMissionFrom(easyQuests) || OfferNewMissionFrom(normalQuests) ||
        OfferNewMissionFrom(hardQuests)) {
        return;
    }
    // No list had a mission left, so the first marker's mission is offered again.
    engine::Ref<QuestUIItem> first = firePointers.empty() ? engine::Ref<QuestUIItem>() : firePointers.front();
    first->RequireQuest().questStatus = QuestSystem::newQuest;
}

void MainMenu::QuestListFlagChange(engine::Ref<engine::SceneObject> map) {
    // The lists outlive the call; without clearing, each call would add every marker again.
    easyQuests.clear();
    normalQuests.clear();
    hardQuests.clear();
    for (const auto& marker : firePointers) {
        switch (marker->RequireQuest().complexity) {
        case QuestSystem::easy:
            easyQuests.push_back(marker);
            break;
        case QuestSystem::normal:
            normalQuests.push_back(marker);
            break;
        case QuestSystem::hard:
            hardQuests.push_back(marker);
            break;
        }
    }
    for (const auto& marker : firePointers) {
        Quest& quest = marker->RequireQuest();
        // With nothing stored, the mission keeps its present status.
        if (!engine::PlayerPrefs::HasKey(quest.name)) {
            continue;
        }
        // Restored before ChooseNewMission runs, which could otherwise offer a mission already
        // finished. A text that matches none of the three names changes nothing.
        const std::string stored = engine::PlayerPrefs::GetString(quest.name);
        for (const auto status :
             {QuestSystem::newQuest, QuestSystem::completedQuest, QuestSystem::goldCompletedQuest}) {
            if (stored == QuestSystem::QuestStatusName(status)) {
                quest.questStatus = status;
            }
        }
    }

    // Sorting and restoring above happen on closing too; what follows is for opening only.
    if (map->activeSelf()) {
        map->SetActive(false);
        return;
    }
    map->SetActive(true);
    // Has to precede ChooseNewMission, which searches this copy for an existing offer.
    questData = QuestSystem::Instance()->quests;
    ChooseNewMission();
    // Comes after the choice, since markers are drawn from their status and the newly offered
    // mission would otherwise show its former one.
    ShowCompletedFailedAndNewMissions();
    PutArrowOnFirstNewMission();
}

void MainMenu::ShowCompletedFailedAndNewMissions() {
    for (const auto& marker : firePointers) {
        const QuestSystem::QuestStatus status = marker->RequireQuest().questStatus;
        // A marker in this status is passed over, keeping the sprite and visibility it already
        // has.
        if (status == QuestSystem::quest) {
            continue;
        }
        engine::Ref<engine::Image> image = marker->GetComponent<engine::Image>();
        image->sprite = status == QuestSystem::newQuest ? completedMissionSprite : goldMissionSprite;
        marker->gameObject()->SetActive(true);
        if (status == QuestSystem::newQuest) {
            // Sites close together put their pins over one another; the one to play next stays on
            // top, where a tap reaches it.
            marker->transform()->SetAsLastSibling();
        }
        // Only gold locks the marker; for a mission completed without it, the button is left as it
        // is.
        if (status == QuestSystem::goldCompletedQuest) {
            engine::Ref<engine::Button> button = marker->GetComponent<engine::Button>();
            button->interactable = false;
        }
    }
}

void MainMenu::PutArrowOnFirstNewMission() {
    for (const auto& marker : firePointers) {
        // A marker that already has a child is passed over, so reopening the map does not stack
        // arrows on it.
        if (marker->RequireQuest().questStatus == QuestSystem::newQuest &&
            marker->transform()->childCount() == 0) {
            engine::Instantiate(arrowTemplate, marker->transform());
            return;
        }
    }
}

} // namespace game
