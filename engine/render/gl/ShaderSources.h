#pragma once

#include <string_view>

namespace engine::gl {

/// The renderer's GLSL, one vertex and fragment pair per pass (see Program for the dialect).
struct ShaderSources {
    /// Meshes lit by the sun, local lights and ambient, with fog and sun shadows; compiled with
    /// BURNABLE for the burnable surface and UNLIT for flat ones.
    static const std::string_view kSurfaceVertex;
    static const std::string_view kSurfaceFragment;
    /// Depth only, from the sun.
    static const std::string_view kShadowVertex;
    static const std::string_view kShadowFragment;
    /// Camera-facing particles, one instance each.
    static const std::string_view kBillboardVertex;
    static const std::string_view kBillboardFragment;
    /// Coloured ribbons in the world.
    static const std::string_view kLineVertex;
    static const std::string_view kLineFragment;
    /// UI triangles: textures, font coverage, disc and square masks, blurred backdrop.
    static const std::string_view kUiVertex;
    static const std::string_view kUiFragment;
    /// A full-screen triangle; the fragment blurs along one axis.
    static const std::string_view kFullscreenVertex;
    static const std::string_view kBlurFragment;
};

} // namespace engine::gl
