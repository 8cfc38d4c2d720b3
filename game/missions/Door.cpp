#include "game/missions/Door.h"

#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"

namespace game {

namespace {
constexpr float kReach = 2.0f;
}

void Door::Start() {
    // A door that comes with a streamed-in block while the firefighter drives keeps the player its
    // scene gave it: the search sees active objects only, and he is not one then.
    if (!player) {
        player = engine::Find::WithTag("Player");
    }
    opened = false;
}

void Door::Update() {
    distance = engine::VectorMath::Distance(transform()->position(), player->transform()->position());
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    ray = camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.0f));
    if (!engine::Input::GetButtonDown("Fire1") || distance >= kReach) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !hit.collider->CompareTag(doorTag)) {
        return;
    }
    const engine::Ref<engine::Animation> animation = GetComponent<engine::Animation>();
    animation->Play(opened ? "DoorClose" : "DoorOpen");
    opened = !opened;
}

} // namespace game
