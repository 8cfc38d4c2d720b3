#pragma once

#include <memory>

namespace engine {

class Shader;

/// The surface programs the renderer draws without further content: each call returns the shader
/// registered under its name in the current world, declaring it first when content has not.
///
/// How the renderer reads any material, whichever shader it names: the main colour is "_Color",
/// "_BaseColor" or "_MainColor" (the first the material sets or declares), the texture "_MainTex" or
/// "_BaseMap", the emission "_EmissionColor", the smoothness "_Glossiness" or "_Smoothness". A queue
/// above 2500 draws blended; a shader named "Unlit..." ignores the lights; a shader declaring
/// "Fire_origin" and "Fire_spread" burns (see Burnable).
class StandardShaders {
public:
    static constexpr const char* kStandard = "Standard";
    static constexpr const char* kTransparent = "Transparent";
    static constexpr const char* kUnlit = "Unlit";
    static constexpr const char* kBurnable = "Burnable";

    /// Lit opaque surfaces: _Color, _MainTex, _EmissionColor, _Glossiness.
    static std::shared_ptr<Shader> Standard();
    /// Lit surfaces blended over what lies behind them by the main colour's alpha (queue 3000).
    static std::shared_ptr<Shader> Transparent();
    /// Flat colour and texture, no lighting: _Color, _MainTex.
    static std::shared_ptr<Shader> Unlit();
    /// Lit surfaces that glow and char where fire has reached them: the Standard properties plus
    /// "Fire_origin" (vector), "Fire_spread", "Fire_bright", "Charred_wood_blend", "Fire_color",
    /// "Fire_max_brightness", "Fire_min_brightness" and "Voronoi_move". The glow fills the sphere of
    /// radius Fire_spread around Fire_origin, with strength from Fire_min_brightness (Fire_bright 0)
    /// to Fire_max_brightness (Fire_bright 1), broken up by cells drifting at Voronoi_move.
    static std::shared_ptr<Shader> Burnable();
};

} // namespace engine
