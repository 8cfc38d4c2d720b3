#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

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
    const Vector3 min = local.min(), max = local.max();
    Bounds world(Vector3(localToWorld * Vector4(min, 1.0f)), Vector3(0.0f));
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                            (corner & 4) ? max.z : min.z);
        world.Encapsulate(Vector3(localToWorld * Vector4(point, 1.0f)));
    }
    return world;
}

} // namespace engine
