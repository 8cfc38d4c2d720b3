/*
 * Builds the full-screen video out of canvas objects, counts its real time and reports how it
 * ended. Create returns an overlay ready to run; Update then adds frame time and refreshes the
 * label until the video runs out, or Close or OnDestroy cuts it short. All three endings go
 * through Finish, which passes a single result to AdMediation.
 */
#include "packages/ads/RewardedVideoOverlay.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/RectTransform.h"
#include "packages/ads/AdMediation.h"

#include <cmath>

namespace ads {
namespace {

// Above every game canvas, so the video covers the HUD and takes its pointers.
constexpr int kSortingOrder = 1000;

// Anchors at opposite corners of the parent with no extra size make the object exactly as large as
// its parent.
engine::RectTransform& Stretch(engine::SceneObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

engine::TextLabel* AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                            float fontSize) {
    engine::SceneObject* object = engine::SceneObject::Create(name, &parent);
    Stretch(*object);
    auto* label = object->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextLabel::Alignment::Center;
    label->raycastTarget = false;
    return label;
}

} // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Create(const std::string& placement, float seconds,
                                                   bool closesEarly) {
    engine::SceneObject* root = engine::SceneObject::Create("[RewardedVideo]");
    // Without this a scene load would destroy the overlay, and OnDestroy would report the video as
    // closed early.
    engine::SceneManager::Get().DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;

    engine::SceneObject* screen = engine::SceneObject::Create("Screen", root);
    Stretch(*screen);
    screen->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.08f, 1.0f);
    AddLabel(*screen, "Title", "Rewarded video", 48.0f);

    engine::SceneObject* close = engine::SceneObject::Create("Close", root);
    engine::RectTransform& closeRect = engine::RectTransform::Ensure(*close);
    closeRect.anchorMin = closeRect.anchorMax = {1.0f, 1.0f};
    closeRect.pivot = {1.0f, 1.0f};
    closeRect.sizeDelta = {80.0f, 80.0f};
    // Measured from the corner shared by anchor and pivot, so the 80-unit box lies 24 to 104 units
    // in from both edges.
    closeRect.SetAnchoredPosition({-24.0f, -24.0f});
    close->AddComponent<engine::Image>()->color = engine::Color(0.3f, 0.3f, 0.3f, 0.9f);
    auto* button = close->AddComponent<engine::Button>();
    AddLabel(*close, "Label", "X", 48.0f);

    // B closes the video as the close button does.
    auto* navigation = root->AddComponent<engine::NavigationGroup>();
    navigation->firstSelected = button;
    navigation->cancelButton = button;

    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay->placement_ = placement;
    overlay->seconds_ = seconds;
    overlay->closesEarly_ = closesEarly;
    overlay->closeButton = button;
    engine::TextLabel* countdown = AddLabel(*screen, "Countdown", "", 36.0f);
    countdown->alignment = engine::TextLabel::Alignment::Bottom;
    overlay->countdown = countdown;
    // Needs seconds_ and countdown set above; gives the label its text at once, even if a pause
    // holds up the first Update.
    overlay->ShowCountdown();
    engine::Ref<RewardedVideoOverlay> self(overlay);
    button->onClick.AddListener([self] {
        if (self) {
            self->Close();
        }
    });
    return overlay;
}

// Rounds up, so 4.2 s into a 5 s video it gives 1, and 0 appears only once the time is used up.
int RewardedVideoOverlay::secondsLeft() const {
    const float left = seconds_ - elapsed_;
    return left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
}

void RewardedVideoOverlay::ShowCountdown() {
    if (countdown) {
        countdown->text = "Reward in " + std::to_string(secondsLeft()) + " s";
    }
}

void RewardedVideoOverlay::Update() {
    if (finished_ || AdMediation::Get().paused()) {
        return;
    }
    elapsed_ += engine::Time::unscaledDeltaTime();
    ShowCountdown();
    // With 5 s this closes on the first frame from 2.5 s on. A long frame that jumps past 5 s
    // fails the upper bound and counts as watched to the end.
    if (closesEarly_ && elapsed_ >= seconds_ * 0.5f && elapsed_ < seconds_) {
        Close();
    } else if (elapsed_ >= seconds_) {
        engine::Destroy(gameObject());
        Finish(true);
    }
}

void RewardedVideoOverlay::Close() {
    if (!finished_) {
        engine::Destroy(gameObject());
        Finish(false);
    }
}

void RewardedVideoOverlay::OnDestroy() {
    Finish(false);
}

void RewardedVideoOverlay::Finish(bool watchedToTheEnd) {
    if (finished_) {
        return;
    }
    // Set before the service is called, so a listener that calls Close, or the later OnDestroy,
    // cannot report a second result.
    finished_ = true;
    if (auto* service = engine::World::Current().FindService<AdMediation>()) {
        service->Finished(placement_, watchedToTheEnd);
    }
}

} // namespace ads
