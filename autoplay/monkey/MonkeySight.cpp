/*
 * Answers questions about the running scene by searching its objects anew on each call; nothing is
 * remembered between calls, so an answer holds only for the moment it was asked. Widgets and
 * panels are judged by their UI components and screen rectangles, while the player, fires and
 * tagged objects are judged by world position. InGame gates the questions about the player's
 * place, the hose and the water. A missing scene, object or camera gives an empty, false, zero or
 * -1 answer. Distances and directions use x and z only, ignoring height.
 */
#include "autoplay/monkey/MonkeySight.h"

#include "engine/app/Screen.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/fire/FlammableObject.h"
#include "game/firefighter/Joystick.h"
#include "game/firefighter/MovementInput.h"
#include "game/missions/GameManager.h"
#include "game/missions/Quest.h"
#include "game/missions/QuestSystem.h"
#include "game/truck/CarInteraction.h"
#include "game/ui/UIManager.h"
#include "packages/vehicle/VehicleController.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace content {

namespace {

// Shared by Pressables, which leaves objects with this tag out, and OnLookArea, which looks for
// them.
constexpr const char* kLookTag = "CameraControl";
/// A panel covers at least this share of the screen and is at least this opaque.
constexpr float kPanelShare = 1.0f / 3.0f;
// Compared with the image's alpha times its group's: 0.8 in a group at 0.5 gives 0.4, which is no
// panel.
constexpr float kPanelAlpha = 0.5f;

// Only the part of the rectangle on screen counts: on a 1920 by 1080 screen, a full-size rectangle
// shifted 960 pixels left gives 0.5.
float ScreenShare(const engine::Rect& rect) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0.0f || height <= 0.0f) {
        return 0.0f;
    }
    const float w = std::min(rect.x + rect.width, width) - std::max(rect.x, 0.0f);
    const float h = std::min(rect.y + rect.height, height) - std::max(rect.y, 0.0f);
    // Both sides are tested, because a rectangle off screen in both directions has two negative
    // overlaps whose product would be positive.
    return w > 0.0f && h > 0.0f ? w * h / (width * height) : 0.0f;
}

bool LoadingScreenUp() {
    const game::GameManager* manager = game::GameManager::Instance();
    // Asks for the whole hierarchy, so a loading screen under an inactive parent counts as down.
    // Without a manager or a loading screen the answer is false too.
    return manager && manager->loadingScreen && manager->loadingScreen->gameObject()->activeInHierarchy();
}

} // namespace

std::vector<MonkeySight::Pressable> MonkeySight::Pressables() {
    std::vector<Pressable> found;
    std::set<const engine::SceneObject*> seen;
    for (engine::PointerHandler* handler : engine::Find::ObjectsOfType<engine::PointerHandler>()) {
        // The search is by the handler interface, so a cast across to Component is needed to reach
        // the enabled flag and the scene object.
        const auto* component = dynamic_cast<const engine::Component*>(handler);
        if (!component || !component->enabled()) {
            continue;
        }
        if (!handler->HandlesPointerEvent(engine::PointerEvent::Click) &&
            !handler->HandlesPointerEvent(engine::PointerEvent::Down)) {
            continue;
        }
        // Only a Selectable can be refused here; a handler of another kind has no interactable
        // state to ask for and passes on.
        if (const auto* selectable = dynamic_cast<const engine::Selectable*>(component);
            selectable && !selectable->IsInteractable()) {
            continue;
        }
        engine::SceneObject* object = component->gameObject();
        // The insert comes last and fails for an object already seen, so an object carrying two
        // handlers is listed once.
        if (dynamic_cast<const game::Joystick*>(component) || object->tag() == kLookTag ||
            !seen.insert(object).second) {
            continue;
        }
        const auto* rect = object->GetComponent<engine::RectTransform>();
        if (!rect) {
            continue;
        }
        const engine::Vector2 at = rect->screenRect().center();
        if (engine::EventSystem::current().Reachable(*object)) {
            found.push_back({object, at, object->name()});
        }
    }
    return found;
}

std::string MonkeySight::State() {
    // A sorted set makes the text independent of the order in which images are found, and two
    // panels of the same name count once. The same panels thus give the same string, such as "2 |
    // Menu | Shop", and states can be compared as text.
    std::set<std::string> panels;
    for (engine::Image* image : engine::Find::ObjectsOfType<engine::Image>()) {
        if (!image->enabled() || !image->raycastTarget) {
            continue;
        }
        const engine::SceneObject& object = *image->gameObject();
        const engine::CanvasGroup::Effect group = engine::CanvasGroup::EffectOn(object);
        const auto* rect = object.GetComponent<engine::RectTransform>();
        // The group is asked as well as the image, since a parent can fade a panel out or let
        // pointers through while the image's own settings stay unchanged.
        if (!group.blocksRaycasts || image->color.a * group.alpha < kPanelAlpha || !rect ||
            ScreenShare(rect->screenRect()) < kPanelShare) {
            continue;
        }
        panels.insert(object.name());
    }
    std::string state = std::to_string(Scene());
    for (const std::string& panel : panels) {
        state += " | " + panel;
    }
    return state;
}

int MonkeySight::Scene() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

std::string MonkeySight::SceneName() {
    const engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    return scene ? scene->name() : std::string();
}

bool MonkeySight::InGame() {
    const int scene = Scene();
    return scene == game::GameManager::TUTORIAL || scene == game::GameManager::OPEN_WORLD;
}

std::optional<MonkeySight::Player> MonkeySight::PlayerPlace() {
    // During loading there is no place to report, even though the game scene is already the active
    // one.
    if (!InGame() || LoadingScreenUp()) {
        return std::nullopt;
    }
    // Inactive objects are included because the firefighter's object is inactive while he is
    // seated; an ordinary search would then end here without trying the truck.
    const auto* movement = engine::Find::ObjectOfTypeIncludingInactive<game::MovementInput>();
    if (!movement) {
        return std::nullopt;
    }
    if (movement->gameObject()->activeInHierarchy()) {
        return Player{movement->transform()->position(), false};
    }
    // Seated, the firefighter is parked inside the truck he drives.
    if (const auto* truck = engine::Find::ObjectOfType<vehicle::VehicleController>()) {
        return Player{truck->transform()->position(), true};
    }
    return std::nullopt;
}

std::optional<engine::Bounds> MonkeySight::PlayArea() {
    const engine::SceneObject* ground = engine::Find::ByName("Ground");
    const auto* collider = ground ? ground->GetComponent<engine::Collider>() : nullptr;
    if (!collider) {
        return std::nullopt;
    }
    return collider->bounds();
}

bool MonkeySight::HoseHeld() {
    if (!InGame() || !game::UIManager::HasInstance()) {
        return false;
    }
    const engine::Ref<engine::SceneObject>& hose = game::UIManager::Instance()->hoseImage;
    const auto* button = hose ? hose->GetComponent<game::CarInteraction>() : nullptr;
    // The hose is read off its button: the Busy state means it is in hand.
    return button && button->currentPart == game::CarPartProperties::PartState::Busy;
}

bool MonkeySight::WaterOn() {
    if (!InGame() || !game::UIManager::HasInstance()) {
        return false;
    }
    const engine::Ref<engine::SceneObject>& water = game::UIManager::Instance()->waterImage;
    const auto* button = water ? water->GetComponent<game::CarInteraction>() : nullptr;
    // Read inverted: canShoot being false is taken as the water already running.
    return button && !button->canShoot;
}

std::optional<engine::Vector3> MonkeySight::NearestFire(engine::Vector3 from) {
    std::optional<engine::Vector3> nearest;
    float best = 0.0f;
    for (const Cindral::FlammableObject* fire : engine::Find::ObjectsOfType<Cindral::FlammableObject>()) {
        // Both flags are needed: an object that never caught fire and one already put out are each
        // skipped.
        if (!fire->onFire || fire->extinguished) {
            continue;
        }
        const engine::Vector3 at = fire->transform()->position();
        const float distance = glm::length(engine::Vector2(at.x - from.x, at.z - from.z));
        // The first candidate is taken whatever its distance, as best starts at 0. The strict
        // comparison keeps the earlier of two equally near fires. Height is left out: from the
        // origin, a fire at (3, 10, 4) is 5 away.
        if (!nearest || distance < best) {
            nearest = at;
            best = distance;
        }
    }
    return nearest;
}

// The same flat search as NearestFire, over tagged objects and with no further condition; empty
// when nothing carries the tag.
std::optional<engine::Vector3> MonkeySight::NearestTagged(engine::Vector3 from, const char* tag) {
    std::optional<engine::Vector3> nearest;
    float best = 0.0f;
    for (const engine::SceneObject* object : engine::Find::AllWithTag(tag)) {
        const engine::Vector3 at = object->transform()->position();
        const float distance = glm::length(engine::Vector2(at.x - from.x, at.z - from.z));
        if (!nearest || distance < best) {
            nearest = at;
            best = distance;
        }
    }
    return nearest;
}

engine::Vector2 MonkeySight::PushToward(engine::Vector3 from, engine::Vector3 target) {
    const float turn = glm::radians(TurnFromView(from, target));
    // A turn of 0 gives (0, 1), straight ahead, and 90 gives (1, 0), to the right. The camera is
    // checked again here because TurnFromView answers 0 without one, which would otherwise become
    // a full push forward.
    return engine::Camera::main() ? engine::Vector2(std::sin(turn), std::cos(turn)) : engine::Vector2(0.0f);
}

float MonkeySight::TurnFromView(engine::Vector3 from, engine::Vector3 target) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return 0.0f;
    }
    const engine::Vector3 ahead = camera->transform()->forward();
    const engine::Vector2 view(ahead.x, ahead.z);
    const engine::Vector2 way(target.x - from.x, target.z - from.z);
    // A camera looking straight down, or a target right at `from`, leaves no direction on the flat
    // to measure, so the turn is 0.
    if (glm::length(view) < 1e-4f || glm::length(way) < 1e-4f) {
        return 0.0f;
    }
    // The 2D cross product gives the side and the dot product how far ahead; atan2 joins them into
    // -180 to 180 degrees, and the lengths cancel out, so neither vector is normalised. Looking
    // along +z, view (0, 1), with the target along +x, way (1, 0), gives right = 1 and dot = 0, so
    // 90 degrees.
    const float right = view.y * way.x - view.x * way.y;
    return glm::degrees(std::atan2(right, glm::dot(view, way)));
}

int MonkeySight::RunningMission() {
    if (!game::QuestSystem::HasInstance()) {
        return 0;
    }
    const auto& quest = game::QuestSystem::Instance()->currentQuest;
    // 0 stands both for no quest system and for no current quest.
    return quest ? quest->questIndex : 0;
}

bool MonkeySight::StickRect(engine::Vector2& centre, float& radius) {
    const engine::Ref<game::Joystick> stick = game::Joystick::Current();
    if (!stick || !stick->gameObject()->activeInHierarchy()) {
        return false;
    }
    const auto* rect = stick->GetComponent<engine::RectTransform>();
    if (!rect) {
        return false;
    }
    const engine::Rect screen = rect->screenRect();
    // Both outputs are written before the reachability test, so they may change even when the
    // result is false; use them only on true. The radius is half the width: a base 200 pixels wide
    // gives 100.
    centre = screen.center();
    radius = screen.width * 0.5f;
    return engine::EventSystem::current().Reachable(*stick->gameObject());
}

bool MonkeySight::OnLookArea(engine::Vector2 at) {
    const auto hits = engine::EventSystem::current().RaycastAll(at);
    // Only the first hit counts, so a widget listed ahead of the look area makes this false. The
    // hit's object is checked before its tag is read.
    return !hits.empty() && hits.front().gameObject && hits.front().gameObject->tag() == kLookTag;
}

} // namespace content
