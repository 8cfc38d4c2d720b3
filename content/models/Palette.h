/*
 * Compile-time colours that the model builders read directly, both when painting parts and inside
 * constexpr tables such as kLooks and kStyles. Nothing here needs an instance or holds state. The
 * channels are fractions between 0 and 1, and changing one constant recolours every model that
 * names it.
 */
#pragma once

#include "engine/math/Types.h"

namespace content {

/// The colours every procedural model draws from, so the city, trucks and people read as one set:
/// saturated reds and yellows for the fire service, muted greys and earth tones for the city.
struct Palette {
    // Serves as the body of two trucks and as the trim of two others, so a change here shifts both
    // roles.
    static constexpr engine::Color kFireRed{0.78f, 0.1f, 0.08f};
    static constexpr engine::Color kDeepRed{0.5f, 0.06f, 0.05f};
    static constexpr engine::Color kSafetyYellow{0.96f, 0.78f, 0.12f};
    static constexpr engine::Color kLime{0.7f, 0.86f, 0.15f};
    static constexpr engine::Color kWhite{0.92f, 0.92f, 0.9f};
    static constexpr engine::Color kChrome{0.72f, 0.74f, 0.76f};
    // Near-black that reaches beyond wheels: the truck chassis, the pedestrians' shoes and one
    // variant's hair use it too.
    static constexpr engine::Color kTyre{0.08f, 0.08f, 0.09f};
    static constexpr engine::Color kGlass{0.35f, 0.55f, 0.7f};
    // Colours both the glowing light bar and the light cast by the left flasher, which keeps glass
    // and glow in step.
    static constexpr engine::Color kLightRed{1.0f, 0.15f, 0.1f};
    static constexpr engine::Color kLightBlue{0.15f, 0.35f, 1.0f};
    static constexpr engine::Color kNavy{0.12f, 0.15f, 0.24f};
    static constexpr engine::Color kSkin{0.87f, 0.68f, 0.53f};
    static constexpr engine::Color kSkinDark{0.5f, 0.35f, 0.25f};
    static constexpr engine::Color kHair{0.2f, 0.14f, 0.1f};
    static constexpr engine::Color kConcrete{0.62f, 0.62f, 0.6f};
    static constexpr engine::Color kBrick{0.6f, 0.3f, 0.22f};
    static constexpr engine::Color kPlaster{0.86f, 0.8f, 0.68f};
    static constexpr engine::Color kRoof{0.42f, 0.2f, 0.16f};
    static constexpr engine::Color kSlate{0.3f, 0.32f, 0.36f};
    static constexpr engine::Color kWood{0.45f, 0.3f, 0.18f};
    static constexpr engine::Color kBark{0.33f, 0.22f, 0.14f};
    static constexpr engine::Color kLeaf{0.25f, 0.5f, 0.2f};
    static constexpr engine::Color kLeafDark{0.16f, 0.36f, 0.16f};
    static constexpr engine::Color kBinGreen{0.2f, 0.4f, 0.28f};
    static constexpr engine::Color kSteel{0.45f, 0.47f, 0.5f};
    static constexpr engine::Color kAsphalt{0.18f, 0.18f, 0.2f};
    static constexpr engine::Color kWarning{0.95f, 0.6f, 0.05f};
};

} // namespace content
