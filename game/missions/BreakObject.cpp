/*
 * Takes collision damage off an object's health by way of a named message, which Awake registers,
 * and swaps the object once health runs out.
 */
#include "game/missions/BreakObject.h"

#include "engine/core/World.h"

#include <any>

namespace game {

void BreakObject::Awake() {
    // The payload must be exactly a float; any_cast throws on an int or double.
    RegisterOperation("GetBulletDamage",
                      [this](const std::any& damage) { GetBulletDamage(std::any_cast<float>(damage)); });
}

void BreakObject::OnCollisionEnter(const engine::Collision&) {
    if (health > 0.0f) {
        SendMessageUpwards("GetBulletDamage", kCollisionDamage,
                           engine::SendMessageOptions::DontRequireReceiver);
    }
}

// From 100, three collisions leave 60, 20 and -20, and the third breaks it.
void BreakObject::GetBulletDamage(float damage) {
    health -= damage;
    if (health <= 0.0f) {
        engine::Instantiate(destroyed_ob, transform()->position(), transform()->rotation());
        engine::Destroy(gameObject());
    }
}

} // namespace game
