#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace game {

/// The main menu's rating prompt: the player picks one to five stars and confirms or refuses. Four or
/// five stars open the store page (on Android) and, like a refusal, end the prompt for good; lower
/// ratings let it come back. Lives on the prompt's object, which is shown and hidden with it.
class RateUsMenu : public engine::Component {
public:
    /// Store keys.
    static constexpr const char* kRateUsKey = "RateUs";
    static constexpr const char* kRateNoKey = "RateNo";
    /// Seconds between a rating or refusal and the prompt going away.
    static constexpr float kCloseDelay_s = 0.5f;

    /// The game's store page; the services settings' store address when not authored.
    std::string googlePlayLink;
    /// Confirm and refuse.
    engine::Ref<engine::Button> yesButton, noButton;
    /// The star buttons, one to five, each with an image.
    std::vector<engine::Ref<engine::SceneObject>> stars;
    /// Filled and empty star.
    engine::Sprite star_full, star_null;
    /// The rating chosen; 0 until a star is chosen.
    int ratedStars = 0;

    /// Takes the store address from the settings when none is authored; wires yes and no.
    void Awake() override;

    /// Shows the prompt unless it was refused or answered with more than three stars.
    void StartRateUs();
    /// Chooses a rating of `s` stars.
    void RateStar(int s);
    /// Shows the first `index` stars filled, the rest empty.
    void Highlight(int index);
    /// Confirms: above 3 stars opens the store page on Android and stores the rating; 1 to 3 only
    /// closes; with no star chosen nothing happens.
    void RateUsYes();
    /// Refuses for good and closes.
    void RateUsNo();
    /// Hides the prompt after `t` seconds.
    engine::Routine CloseRateUs(float t);

    /// True while the prompt is up.
    bool IsShown() const;

private:
    void Show();
    void Hide();
    void SetStarsAcceptInput(bool accept);
};

} // namespace game
