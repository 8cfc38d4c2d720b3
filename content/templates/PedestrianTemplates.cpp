/*
 * Gives a model a controller and a waypoint navigator, and registers one such recipe per look
 * under the string Name returns, so that name is the key for finding it.
 */
#include "content/templates/PedestrianTemplates.h"

#include "content/models/PedestrianModel.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/city/PersonController.h"
#include "game/city/WaypointNavigator.h"

namespace content {

std::string PedestrianTemplates::Name(int variant) {
    return "Pedestrian " + std::to_string(variant);
}

engine::SceneObject* PedestrianTemplates::Build(int variant) {
    engine::SceneObject* root = PedestrianModel::Build(variant);
    auto* walker = root->AddComponent<game::PersonController>();
    walker->rotationSpeed = 240.0f;
    walker->movementSpeed = 1.2f;
    // Bit 0 alone is set, which leaves layer 0 as the only one in the mask.
    walker->raycastMask = 1 << 0;
    root->AddComponent<game::WaypointNavigator>();
    return root;
}

void PedestrianTemplates::Register() {
    for (int variant = 0; variant < PedestrianModel::kVariantCount; ++variant) {
        // The look is captured by value because the builder can run after the loop variable is
        // gone.
        engine::TemplateRegistry::Get().Register(Name(variant), [variant] { return Build(variant); });
    }
}

} // namespace content
