#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

class Abilities;
class FiredObject;
struct Quest;

/// The two end screens of a mission: the win pays money, reputation and experience and offers a
/// doubled reward; the fail stops the mission and freezes the firefighter until a second chance
/// brings the mission back. Also pays the tutorial's fixed reward and leads back to the menu.
class UIWinScript : public Singleton<UIWinScript> {
public:
    /// Tutorial reward per unit of `tutoriaReward`.
    static constexpr int kTutorialRewardUnit = 500;
    /// Money paid instead of the doubling video when rewarded ads are off.
    static constexpr int kNoAdsDoubleReward = 500;

    /// Win screen.
    engine::Ref<engine::SceneObject> WinUI;
    /// Fail / death screen.
    engine::Ref<engine::SceneObject> FailUI;
    /// Reward figures on the win screen.
    engine::Ref<engine::TextLabel> reputatuinReward, moneyReword, expReward;
    /// Caption of the double-reward button.
    engine::Ref<engine::TextLabel> claimText;
    /// The firefighter, given when the mission starts.
    engine::Ref<Abilities> player;
    /// The truck last entered; not read here.
    engine::Ref<engine::Transform> car;
    /// The double-reward button's object.
    engine::Ref<engine::SceneObject> doubleReward;
    /// An end screen is up; silences the smoke effects.
    bool noSounds = false;
    /// Multiplier of the tutorial reward; 2 after the tutorial's double reward.
    int tutoriaReward = 1;
    /// Answer of the last money change; not read.
    bool canAdd = true;

    void Update() override;

    /// The win: statuses advanced and saved, reward paid, timer stopped, win screen shown.
    void OnWin();
    /// The fail (not in the tutorial): timer stopped, firefighter frozen, fail screen shown. Safe to repeat.
    void OnFail();
    /// Back from the fail screen after a respawn.
    void OnRespawn();
    /// Back from the fail screen after more time.
    void OnAddingTime();
    /// Return button: pays the tutorial reward and leaves it, or ends the mission and loads the menu.
    void OnPressReturnButton();
    /// Double-reward button: asks for the "Double_REWARD" video, or without ads pays 500 and leaves.
    void OnPressDoubleReward();
    /// After the double-reward video: in the tutorial the doubled money (reputation and experience
    /// stay 0, as nothing else is paid there), elsewhere "1000" on all three reward labels.
    void ChangeTextOnScreen();
    /// Fills the tutorial's completion window with what its return button pays: the money, no
    /// reputation, no experience, and the doubled sum on the claim button until it was claimed.
    void ShowTutorialReward();
    /// Money the tutorial's return button pays now.
    int TutorialReward() const { return tutoriaReward * kTutorialRewardUnit; }
    /// The money a win pays: truncate(multiplier × base), twice that on a repeat (gold) win.
    static int MoneyReward(float currentEarning, int moneyReward, bool goldWin);

private:
    /// While the fail screen is up, runs the second-chance countdown of a firefighter seated in the truck.
    void RunSecondChanceOfParkedFirefighter();
    /// The running mission; null (logged) when none runs.
    static Quest* RunningQuest();
    /// Stops the camera swiping and the truck, as both end screens do.
    static void FreezeWorld();
    /// Control back, `running`'s timer on, `unfinishedFires`' fires back on, fail screen hidden.
    void ResumeMission(Quest& running, FiredObject& unfinishedFires);
    /// Gives the firefighter (when known) control or takes it away.
    void SetPlayerControl(bool canControl);
};

} // namespace game
