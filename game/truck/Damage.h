#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace game {

/// Dents a vehicle's body meshes where it hits something; the dents last as long as the object.
class Damage : public engine::Component {
public:
    /// Metres a vertex at the contact point moves for force 1.
    float maxMoveDelta = 1.0f;
    /// Impact strength (m/s along the contact normal) that gives force 1.
    float maxCollisionStrength = 50.0f;
    /// Share of the vertical impact speed that counts.
    float YforceDamp = 0.1f;
    /// Metres around the contact point within which vertices move.
    float demolutionRange = 0.5f;
    /// Push direction: 0 straight away from the contact, 1 toward the vehicle's centre line.
    float impactDirManipulator = 0.0f;
    /// Meshes to dent; when empty, every mesh filter of the object and its children.
    std::vector<engine::Ref<engine::MeshFilter>> optionalMeshList;
    /// The meshes dented; chosen before the first frame.
    std::vector<engine::Ref<engine::MeshFilter>> meshfilters;
    /// demolutionRange squared; set before the first frame.
    float sqrDemRange = 0.0f;

    /// Pushes the vertices within range of the world point `originPos` inward; force is limited to 0..1.
    void OnMeshForce(const engine::Vector3& originPos, float force);
    /// The same with the world point in x, y, z and the force in w.
    void OnMeshForce(const engine::Vector4& originPosAndForce);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Dent(engine::MeshFilter& filter, const engine::Vector3& origin, float force);
};

} // namespace game
