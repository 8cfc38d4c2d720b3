/*
 * Keeps two parallel lists, the material slots and a flag per slot telling whether this renderer
 * owns what is in it; the material setters change both together so their lengths stay equal. Reads
 * through material() or materials() go through Own, which swaps a shared material for a private
 * copy once.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
        owned_.resize(1);
    }
    materials_[0] = std::move(material);
    owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::Own(std::size_t slot) {
    // `slot` must be below the slot count. A slot holding null is returned as null, with no copy
    // made and its flag unchanged.
    if (!owned_[slot] && materials_[slot]) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->name += " (Instance)";
        materials_[slot] = std::move(copy);
        owned_[slot] = true;
    }
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : Own(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow the call above, which makes sure slot 0 exists but also marks it as shared.
    owned_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        Own(slot);
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const {
    return TransformBounds(localBounds(), transform()->localToWorldMatrix());
}

Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld) {
    // The box of the eight moved corners, found from the centre and the axes' absolute reach: the
    // same box for any affine matrix, for a fraction of the arithmetic the renderer pays every frame.
    const Vector3 center(localToWorld * Vector4(local.center, 1.0f));
    Vector3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Each matrix column is weighted by the half-size along its axis, and absolute values keep
        // the contributions from cancelling. Half-sizes (1, 2, 3) turned 90 degrees about z give
        // (0, 1, 0) + (2, 0, 0) + (0, 0, 3) = (2, 1, 3).
        reach += glm::abs(Vector3(localToWorld[axis])) * std::abs(local.extents[axis]);
    }
    // Bounds is given the full size here, while `reach` is half of it.
    return Bounds(center, reach * 2.0f);
}

} // namespace engine
