#pragma once

#include "content/data/DataFolder.h"
#include "content/scenes/GameContent.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/firefighter/Joystick.h"
#include "game/missions/GameManager.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveSystem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace testing_support {

/// The game as the app runs it, headless on a fresh data folder, played only through what a
/// player has: a finger on the stick, taps on the HUD's widgets where they are drawn, the mouse
/// dragging the view and the keyboard.
class PlayerSession : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kStickFinger = 1;
    static constexpr int kTapFinger = 2;

    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("ff-play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    engine::World world{7};
    engine::ScriptedInput& script = world.Service<engine::InputSystem>().scripted();
    std::shared_ptr<const content::GameContent> content;

    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(world.OpenStore(dataDir));
        const auto folder = content::DataFolder::Locate();
        ASSERT_TRUE(folder) << folder.error;
        auto loaded = content::GameContent::Load(*folder.value);
        ASSERT_TRUE(loaded) << loaded.error;
        content = *loaded.value;
        content::GameContent::Install(content);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
        }
    }
    /// Steps (running `each` before every frame) until `done` holds; false after `seconds`.
    bool PlayUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            if (each) {
                each();
            }
            Step();
        }
        return done();
    }
    int ActiveScene() { return world.scenes().GetActiveScene()->buildIndex(); }
    /// Starts the game from its first scene; on a first run that is the tutorial, once its loading
    /// screen is gone.
    bool StartIntoTheTutorial() {
        world.scenes().LoadScene(0);
        return PlayUntil(
            [&] {
                return ActiveScene() == game::GameManager::TUTORIAL &&
                       !game::GameManager::Instance()->loadingScreen->gameObject()->activeInHierarchy();
            },
            12.0f);
    }

    static engine::Vector3 Flat(engine::Vector3 v) {
        v.y = 0.0f;
        const float length = glm::length(v);
        return length > 0.0f ? v / length : engine::Vector3(0.0f);
    }
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
        return glm::length(engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
    }
    /// Signed turn in degrees from the main camera's heading to the way toward `target` from `from`,
    /// positive to the right.
    static float TurnFromView(const engine::Vector3& from, const engine::Vector3& target) {
        const engine::Vector3 ahead = Flat(engine::Camera::main()->transform()->forward());
        const engine::Vector3 way = Flat(target - from);
        const float right = ahead.z * way.x - ahead.x * way.z;
        return glm::degrees(std::atan2(right, glm::dot(ahead, way)));
    }

    /// Holds the stick finger where it pushes the walk from `from` toward `target` under the
    /// current view at `deflection`.
    void PushStickToward(const engine::Vector3& from, const engine::Vector3& target,
                         float deflection = 1.0f) {
        const engine::Transform& view = *engine::Camera::main()->transform();
        const engine::Vector3 way = Flat(target - from);
        const engine::Rect base =
            game::Joystick::Current()->GetComponent<engine::RectTransform>()->screenRect();
        const engine::Vector2 push(glm::dot(way, Flat(view.right())), glm::dot(way, Flat(view.forward())));
        const engine::Vector2 at = base.center() + push * deflection * base.width * 0.5f;
        if (!stickDown_) {
            script.BeginTouch(kStickFinger, base.center());
            stickDown_ = true;
        }
        script.MoveTouch(kStickFinger, at);
    }
    /// Lifts the stick finger and waits for the stick to glide back to rest, as a player's next
    /// tap would otherwise count as still walking.
    void ReleaseStick() {
        if (stickDown_) {
            script.EndTouch(kStickFinger);
            stickDown_ = false;
        }
        ASSERT_TRUE(
            PlayUntil([] { return glm::length(game::Joystick::Current()->inputVector) == 0.0f; }, 2.0f));
    }
    /// Drags the view with the mouse toward `target` as seen from `from`, one frame's worth.
    void DragViewToward(const engine::Vector3& from, const engine::Vector3& target) {
        if (!mouseDown_) {
            script.MoveMouse({640.0f, 500.0f});
            script.PressMouseButton(0);
            mouseDown_ = true;
        }
        // The view turns by the distance dragged each frame: about a third of the way there per frame.
        script.SetAxis("Mouse X", std::clamp(TurnFromView(from, target) * 0.2f, -3.0f, 3.0f));
    }
    void ReleaseView() {
        script.SetAxis("Mouse X", 0.0f);
        if (mouseDown_) {
            script.ReleaseMouseButton(0);
            mouseDown_ = false;
        }
    }
    /// Taps the centre of `widget` as drawn, when the widget is shown and topmost there.
    bool Tap(const engine::SceneObject* widget) {
        if (widget == nullptr || !widget->activeInHierarchy()) {
            return false;
        }
        const engine::Vector2 centre = widget->GetComponent<engine::RectTransform>()->screenRect().center();
        const auto hits = engine::EventSystem::current().RaycastAll(centre);
        if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(widget->transform())) {
            return false;
        }
        script.Tap(kTapFinger, centre);
        Step(3);
        return true;
    }
    /// The save record as stored, read back from its text.
    static std::optional<game::SaveData> StoredSaves() {
        const auto read = engine::FromJsonText<game::SaveData>(
            engine::PlayerPrefs::GetString(game::SaveSystem::kSavesKey, ""));
        return read.value;
    }

private:
    bool stickDown_ = false;
    bool mouseDown_ = false;
};

} // namespace testing_support
