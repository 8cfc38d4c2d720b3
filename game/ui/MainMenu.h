#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

#include <memory>
#include <vector>

namespace camera_rig {
class DollyCamera;
}

namespace game {

struct Quest;
class QuestUIItem;
class GraphicsTab;
class FPSDisplay;
class MovementInput;

/// The main-menu scene: profile (nickname, avatar), counting money display, level bar, panels, the
/// switch from the title view to the garage and the mission map. It also owns the profile's money,
/// experience and level operations that shops, results and rewards call from any scene; a bare
/// instance made on demand reads the profile from the save record first, so nothing earned is lost.
class MainMenu : public Singleton<MainMenu> {
public:
    /// Store keys read or written here.
    static constexpr const char* kNicknameKey = "Nickname";
    static constexpr const char* kAvatarKey = "Avatar";
    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicKey = "Music";
    static constexpr const char* kQualityKey = "Quality";
    static constexpr const char* kFpsKey = "FPS";
    /// Entries into the main menu so far, over every run; every third one asks for a rating.
    static constexpr const char* kEnterCountKey = "MenuEntries";
    /// Money paid by the free-coins button when rewarded advertising is off.
    static constexpr int kFreeCoins = 500;
    /// Shortest accepted nickname, in characters.
    static constexpr std::size_t kMinNicknameLength = 4;

    /// Menu panels.
    engine::Ref<engine::SceneObject> settingsMenu, profileMenu, clothesMenu, trucksMenu, achievementsMenu,
        startMenu, infoQuestMenu;
    /// The rating prompt's panel.
    engine::Ref<engine::SceneObject> rateUsPanel;
    /// The firefighter standing in the garage.
    engine::Ref<engine::SceneObject> Character;
    /// The title view's camera.
    engine::Ref<camera_rig::DollyCamera> dollyCam;
    engine::Ref<engine::SceneObject> mainMenuCanvas, lobbyCanvas;
    /// Markers at the truck and clothes shops, shown in the garage view.
    engine::Ref<engine::SceneObject> carMark, clothesMark;
    /// The settings panel's graphics tab.
    engine::Ref<GraphicsTab> graphics;
    /// Avatar sprites, by avatar index.
    std::vector<engine::Sprite> profileIcons;
    engine::Ref<engine::Image> profileAvatar;
    /// Where the player types a new nickname; SaveProfile reads its text.
    engine::Ref<engine::InputField> nicknameField;
    /// Shows the accepted nickname, as plain text.
    engine::Ref<engine::TextLabel> nicknameTMP;
    /// Shown when a typed nickname is refused.
    engine::Ref<engine::SceneObject> wrongPopup;
    engine::Ref<engine::TextLabel> silverTMP, goldTMP, levelTMP;
    /// Experience toward the next level.
    engine::Ref<engine::Slider> levelBar;
    /// Multiplayer: the local player's template and where it appears.
    engine::Template PlayerTemplate;
    engine::Ref<engine::Transform> playerSpawn;
    /// The frame-rate read-out, toggled by ShowFPS.
    engine::Ref<engine::Image> fpsChecker;
    engine::Ref<FPSDisplay> fpsCounter;
    /// Marker sprites of the mission map.
    engine::Sprite missionSprite, completedMissionSprite, newMissionSprite, goldMissionSprite;
    /// The markers on the mission map, in map order.
    std::vector<engine::Ref<QuestUIItem>> firePointers;
    /// The pointer arrow put on the first new mission.
    engine::Template arrowTemplate;

    /// Second currency; from the save record.
    int silver = 0;
    /// Money; from the save record.
    int gold = 0;
    /// Experience toward the next level.
    int experience = 0;
    /// From the save record; raised by mission wins, not written back.
    int reputation = 0;
    /// Level.
    int currentLVL = 1;
    /// The same level, under its shorter name.
    int& level = currentLVL;
    /// Experience needed for the next level; doubles on each level-up; not saved.
    int lvlOffset = 100;
    /// The figures on display; they count toward silver and gold.
    int newSilver = 0, newGold = 0;
    /// Counting step of the displayed figures per physics step.
    float currencyChangeSpeed = 10.0f;
    /// Speed of the experience bar, units per second.
    float smoothSpeed = 5.0f;
    /// Avatar chosen in the profile panel.
    int iconIndex = 0;
    /// Avatar last saved.
    engine::Sprite lastAvatar;
    /// Entries into the main menu, this one included once it has started (kept in the store).
    int enterCount = 0;
    /// Panel last opened or closed.
    engine::Ref<engine::SceneObject> currentMenu;
    /// The catalogue, copied when the map opens.
    std::vector<std::shared_ptr<Quest>> questData;
    /// Map markers by their mission's complexity.
    std::vector<engine::Ref<QuestUIItem>> easyQuests, normalQuests, hardQuests;
    /// The local player spawned in multiplayer.
    engine::Ref<MovementInput> LocalPlayer;

    /// Applies the stored volumes and reads the profile from the save record.
    void Awake() override;
    /// Settings, nickname, displayed money, rating prompt, logs the save record.
    void Start() override;
    /// Level label, experience bar and development keys.
    void Update() override;
    /// Counts the displayed money toward the balances.
    void FixedUpdate() override;

    /// Adds `value` to gold and saves, reporting true; refuses (false, nothing changed) when the
    /// balance would fall below 0.
    void SmoothGoldChange(int value, bool& haveEnough);
    /// As above, the answer dropped.
    void SmoothGoldChange(int value);
    /// Adds `value` to silver and saves, reporting true; refuses when it would fall below 0.
    void SmoothSilverChange(int value, bool& haveEnough);
    void SmoothSilverChange(int value);
    /// Levels up when experience reached lvlOffset (surplus lost, threshold doubled), then stores
    /// experience and level.
    void checkLVL();

    /// Leaves the title view for the garage.
    void StartGame();
    /// Opens `activeMenu` alone (freezing the garage) or closes it when it is open.
    void EnableMenu(engine::Ref<engine::SceneObject> activeMenu);
    /// Loads the city with the chosen mission.
    void LoadOpenWorld();
    /// Shows or hides the mission info card.
    void OpenCloseMissionInfo(bool state);
    /// Opens the mission map (making sure a new mission is offered) or closes it when open.
    void QuestListFlagChange(engine::Ref<engine::SceneObject> map);
    /// Refreshes each marker's sprite and state from its mission's status.
    void ShowCompletedFailedAndNewMissions();
    /// A rewarded video when advertising is on, else kFreeCoins at once.
    void GetFreeCoins();
    /// Shows avatar `index` in the profile panel.
    void ChooseAvatar(int index);
    /// Shows the last saved avatar again.
    void ResetAvatar();
    /// Accepts the typed nickname when valid (else shows the refusal) and stores nickname and avatar.
    void SaveProfile();
    /// Toggles `popup`.
    void WrongNickname(engine::Ref<engine::SceneObject> popup);
    /// Toggles the frame-rate read-out.
    void ShowFPS();

    /// At least kMinNicknameLength characters and no whitespace.
    static bool IsValidNickname(const std::string& nickname);

private:
    /// One more entry into the main menu, stored; every third asks for a rating.
    void CountEntry();
    void ReadProfile();
    void SaveExperience();
    void ChooseNewMission();
    bool AnyNewMission() const;
    bool OfferNewMissionFrom(const std::vector<engine::Ref<QuestUIItem>>& markers);
    void PutArrowOnFirstNewMission();

    bool profileRead_ = false;
};

} // namespace game
