/*
 * Runs the rating prompt from showing it to closing it. Stored values decide whether it may
 * appear, star picks only set a number in memory, and the yes and no handlers store a high rating
 * or a refusal. Both handlers close through a delayed routine, and hiding also empties the stars,
 * so the next showing starts with none filled.
 */
#include "game/services/RateUsMenu.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/services/ServicesSettings.h"

namespace game {
namespace {

constexpr int kHighRating = 3;

} // namespace

void RateUsMenu::Awake() {
    if (googlePlayLink.empty()) {
        googlePlayLink = ServicesSettings::Current().storeAddress;
    }
    const engine::Ref<RateUsMenu> self(this);
    if (yesButton) {
        yesButton->onClick.AddListener([self] { self->RateUsYes(); });
    }
    if (noButton) {
        noButton->onClick.AddListener([self] { self->RateUsNo(); });
    }
}

void RateUsMenu::StartRateUs() {
    // Both keys default to 0, so a player who never answered passes. A stored rating of 4 fails
    // the limit of 3 and keeps the prompt away.
    if (engine::PlayerPrefs::GetInt(kRateNoKey, 0) != 1 &&
        engine::PlayerPrefs::GetInt(kRateUsKey, 0) <= kHighRating) {
        Show();
    }
}

void RateUsMenu::RateStar(int s) {
    ratedStars = s;
}

void RateUsMenu::Highlight(int index) {
    // With five stars and an index of 3, positions 0 to 2 are filled and 3 and 4 empty; an index
    // of 0 empties the whole row.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Image& image = *engine::Ref<engine::Image>(stars[i]->GetComponent<engine::Image>());
        image.sprite = static_cast<int>(i) < index ? star_full : star_null;
    }
}

void RateUsMenu::RateUsYes() {
    if (ratedStars > kHighRating) {
        if (engine::Application::platform() == engine::RuntimePlatform::Android) {
            engine::Application::OpenURL(googlePlayLink);
        } else {
            engine::Log::Debug("Rated {} stars; the store page opens on Android only", ratedStars);
        }
        engine::PlayerPrefs::SetInt(kRateUsKey, ratedStars);
        StartCoroutine(CloseRateUs(kCloseDelay_s));
    } else if (ratedStars > 0) {
        // Ratings of 1 to 3 are not stored, so StartRateUs may show the prompt again.
        StartCoroutine(CloseRateUs(kCloseDelay_s));
    }
}

void RateUsMenu::RateUsNo() {
    engine::PlayerPrefs::SetInt(kRateNoKey, 1);
    StartCoroutine(CloseRateUs(kCloseDelay_s));
}

engine::Routine RateUsMenu::CloseRateUs(float t) {
    co_await engine::WaitForSeconds(t);
    Hide();
}

bool RateUsMenu::IsShown() const {
    return gameObject()->activeSelf();
}

void RateUsMenu::Show() {
    gameObject()->SetActive(true);
    SetStarsAcceptInput(true);
}

void RateUsMenu::Hide() {
    SetStarsAcceptInput(false);
    Highlight(0);
    gameObject()->SetActive(false);
}

void RateUsMenu::SetStarsAcceptInput(bool accept) {
    for (const engine::Ref<engine::SceneObject>& star : stars) {
        engine::Ref<engine::Image>(star->GetComponent<engine::Image>())->raycastTarget = accept;
    }
}

} // namespace game
