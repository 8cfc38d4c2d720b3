/*
 * Lets the player pick a quality level and a frame rate, applying and storing each choice. Start
 * feeds the stored choices through the same two handlers the buttons' choices use, so a restart
 * repeats them. Both handlers repaint their own row through Highlight, which finds each button's
 * image and label at the moment of painting.
 */
#include "game/progression/GraphicsTab.h"

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

void GraphicsTab::Start() {
    QualityChange(engine::PlayerPrefs::GetInt(kQualityKey, 0));
    FPSChange(engine::PlayerPrefs::GetInt(kFpsKey, 0));
}

void GraphicsTab::QualityChange(int index) {
    Highlight(qualitySettings, index);
    engine::QualitySettings::SetQualityLevel(index, true);
    engine::PlayerPrefs::SetInt(kQualityKey, index);
}

void GraphicsTab::FPSChange(int index) {
    engine::PlayerPrefs::SetInt(kFpsKey, index);
    // Choice 5, say, yields -1: it is stored, but the target frame rate stays as it was.
    if (const int rate = FrameRateOf(index); rate > 0) {
        engine::Application::SetTargetFrameRate(rate);
    }
    Highlight(fpsSettings, index);
    engine::Log::Debug("made: " + std::to_string(index));
}

int GraphicsTab::FrameRateOf(int index) {
    switch (index) {
    case 0:
        return 30;
    case 1:
        return 60;
    case 2:
        return 120;
    default:
        return -1;
    }
}

void GraphicsTab::Highlight(const std::vector<engine::Ref<engine::Button>>& buttons, int index) {
    auto paint = [this](const engine::Ref<engine::Button>& button, const engine::Sprite& sprite,
                        engine::Color textColor) {
        engine::Ref<engine::Image> image = button->GetComponent<engine::Image>();
        image->sprite = sprite;
        engine::Ref<engine::Transform> label = button->transform()->GetChild(0);
        graphicSettingTMP = label->GetComponent<engine::TextLabel>();
        graphicSettingTMP->color = textColor;
    };
    // Resetting the whole row first means the previous choice need not be remembered; the selected
    // button must be painted afterwards or it would be reset too. Every button needs an image and
    // a first child with a text label.
    for (const auto& button : buttons) {
        paint(button, background, engine::Color::White());
    }
    // A stored choice from a build with more buttons has no button to light up here.
    if (index >= 0 && index < static_cast<int>(buttons.size())) {
        paint(buttons[static_cast<std::size_t>(index)], activeBackground, engine::Color::Black());
    }
}

} // namespace game
