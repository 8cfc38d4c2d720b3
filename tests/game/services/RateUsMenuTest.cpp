/*
 * Takes the rating prompt through being shown, rated, confirmed or refused, and closed.
 * StartRateUs decides from PlayerPrefs whether to show it: a stored high rating or a refusal keeps
 * it hidden, while a low rating stores nothing and lets it return. RateStar and Highlight come
 * before RateUsYes, and closing takes kCloseDelay_s, so tests simulate past that delay before
 * looking.
 */
#include "support/TestWorld.h"

#include "engine/app/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/services/RateUsMenu.h"
#include "game/services/ServicesSettings.h"

#include <string>

namespace {

using game::RateUsMenu;

constexpr const char* kStorePage = "https://example.com/store/firefighter";

class RateUsMenuTest : public testing_support::WorldTest {
protected:
    RateUsMenu* prompt = nullptr;

    void SetUp() override {
        // In use before the prompt is created, because the prompt takes its store address from the
        // settings without waiting for StartRateUs.
        game::ServicesSettings settings;
        settings.storeAddress = kStorePage;
        game::ServicesSettings::Use(settings);
        engine::SceneObject* panel = Make("Rate Us");
        prompt = panel->AddComponent<RateUsMenu>();
        prompt->star_full = engine::Sprite{"star_full"};
        prompt->star_null = engine::Sprite{"star_null"};
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* star = Make("star " + std::to_string(i + 1), panel);
            star->AddComponent<engine::Image>();
            prompt->stars.emplace_back(star);
        }
        // Hidden once everything is wired, so that a test sees the panel appear through
        // StartRateUs alone.
        panel->SetActive(false);
    }

    // Draws the row as text, one character per star in list order: three full stars out of five
    // give "***..".
    std::string Stars() const {
        std::string shown;
        for (const auto& star : prompt->stars) {
            shown += star->GetComponent<engine::Image>()->sprite == prompt->star_full ? '*' : '.';
        }
        return shown;
    }

    /// Chooses `stars`, confirms and lets the prompt close.
    void RateAndConfirm(int stars) {
        // RateStar records the choice and Highlight paints it; they are separate calls, and
        // confirming without the first leaves the prompt open.
        prompt->RateStar(stars);
        prompt->Highlight(stars);
        prompt->RateUsYes();
        Simulate(RateUsMenu::kCloseDelay_s + 0.1f);
    }
};

TEST_F(RateUsMenuTest, StoreAddressComesFromTheSettings) {
    EXPECT_EQ(prompt->googlePlayLink, kStorePage);
}

TEST_F(RateUsMenuTest, ShownPromptTakesStarInputAndHighlightsTheChosenStars) {
    prompt->StartRateUs();
    ASSERT_TRUE(prompt->IsShown());
    EXPECT_TRUE(prompt->stars[0]->GetComponent<engine::Image>()->raycastTarget);
    prompt->Highlight(3);
    EXPECT_EQ(Stars(), "***..");
}

TEST_F(RateUsMenuTest, LowRatingClosesStoringNothingAndComesBack) {
    prompt->StartRateUs();
    RateAndConfirm(3);
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RateUsMenu::kRateUsKey));
    // Closing also resets the stars and stops them taking input, so the next showing starts
    // without a choice.
    EXPECT_EQ(Stars(), ".....");
    EXPECT_FALSE(prompt->stars[0]->GetComponent<engine::Image>()->raycastTarget);
    prompt->StartRateUs();
    EXPECT_TRUE(prompt->IsShown());
}

TEST_F(RateUsMenuTest, HighRatingIsStoredAndOpensTheStoreOnlyOnAndroid) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* opened;
    };
    // Linux comes first, while no address has been opened yet, so the empty expectation is not
    // disturbed by the Android case.
    for (const Case& c : {Case{engine::RuntimePlatform::LinuxPlayer, ""},
                          Case{engine::RuntimePlatform::Android, kStorePage}}) {
        SCOPED_TRACE(c.opened);
        // Removes the rating stored by the previous pass; with it in place StartRateUs would not
        // show the prompt again.
        engine::PlayerPrefs::DeleteAll();
        engine::Application::SetPlatform(c.platform);
        prompt->StartRateUs();
        RateAndConfirm(5);
        EXPECT_EQ(engine::Application::lastOpenedURL(), c.opened);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(RateUsMenu::kRateUsKey), 5);
        EXPECT_FALSE(prompt->IsShown());
        // The stored 5 must keep the prompt from appearing a second time.
        prompt->StartRateUs();
        EXPECT_FALSE(prompt->IsShown());
    }
}

TEST_F(RateUsMenuTest, ConfirmingWithoutAStarLeavesThePromptOpen) {
    prompt->StartRateUs();
    prompt->RateUsYes();
    Simulate(1.0f);
    EXPECT_TRUE(prompt->IsShown());
}

TEST_F(RateUsMenuTest, RefusalEndsThePromptForGood) {
    prompt->StartRateUs();
    prompt->RateUsNo();
    // The refusal does not close the panel at once; it stays up for the same delay as a
    // confirmation.
    EXPECT_TRUE(prompt->IsShown());
    Simulate(RateUsMenu::kCloseDelay_s + 0.1f);
    EXPECT_FALSE(prompt->IsShown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateUsMenu::kRateNoKey), 1);
    prompt->StartRateUs();
    EXPECT_FALSE(prompt->IsShown());
}

TEST_F(RateUsMenuTest, YesAndNoButtonsAreWiredWhenThePromptIsCreated) {
    engine::SceneObject* panel = Make("Wired prompt");
    panel->SetActive(false);
    auto* wired = panel->AddComponent<RateUsMenu>();
    // The buttons are assigned while the panel is inactive, before StartRateUs. The stored refusal
    // after the click shows that the no button reached the prompt without the test connecting it.
    wired->yesButton = Make("yes")->AddComponent<engine::Button>();
    wired->noButton = Make("no")->AddComponent<engine::Button>();
    wired->StartRateUs();
    wired->noButton->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateUsMenu::kRateNoKey), 1);
}

} // namespace
