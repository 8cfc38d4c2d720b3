#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

/// Base of everything the renderer draws: material slots, visibility and world bounds. Game code writes
/// materials here and never draws. Slots hold shared materials until `material()`/`materials()` is read:
/// that gives the renderer its own copy ("<name> (Instance)") once and keeps using it, so edits through
/// it never reach other renderers. Edits to a shared material reach every renderer that holds it.
class Renderer : public Component {
public:
    /// The material of slot 0 as held (shared or this renderer's own copy); null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Puts `material` into slot 0 (adding the slot if needed) as a shared material.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    /// Replaces every slot with shared materials.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own material of slot 0, copied from the shared one on first use; null without slots.
    std::shared_ptr<Material> material();
    /// Puts `material` into slot 0 as this renderer's own: later reads of material() return it uncopied.
    void SetMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material of every slot, copying shared ones on first use.
    std::vector<std::shared_ptr<Material>> materials();
    /// Replaces every slot with materials owned by this renderer.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// Box around what is drawn, in world space.
    virtual Bounds bounds() const;
    /// Box around what is drawn, in this object's own space; zero-sized at the origin when empty.
    virtual Bounds localBounds() const { return Bounds(); }

    /// Light this surface gives off for global illumination (black when it gives none).
    const Color& emissiveColor() const { return emissiveColor_; }
    void SetEmissiveColor(const Color& color) { emissiveColor_ = color; }

    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::shared_ptr<Material> Own(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    Color emissiveColor_ = Color::Black();
};

/// The world-space box around `local` after moving its corners by `localToWorld`.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

} // namespace engine
