/*
 * Creates the ground slab and the sunlight that an outdoor scene is built on, each as a new object
 * returned to the caller.
 */
#include "content/scenes/SceneKit.h"

#include "content/models/ModelKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"

namespace content {

engine::SceneObject* SceneKit::Ground(float size, const engine::Color& colour) {
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    // The slab is 1 m thick, so its centre lies half a metre down to bring the top to y = 0.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ModelKit::Draw(ground, ModelKit::Box({size, 1.0f, size}), ModelKit::Paint(colour, 0.05f));
    // Same size as the drawn box, so what is seen and what is stood on agree.
    ground->AddComponent<engine::BoxCollider>()->SetSize({size, 1.0f, size});
    return ground;
}

engine::SceneObject* SceneKit::Sun() {
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform()->SetRotation(engine::QuaternionMath::Euler({50.0f, -30.0f, 0.0f}));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    return sun;
}

} // namespace content
