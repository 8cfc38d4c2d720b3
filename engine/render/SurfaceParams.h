#pragma once

#include "engine/math/Types.h"

#include <memory>

namespace engine {

class Material;
class Texture;

/// A material as the renderer draws it this frame: its values read under the names content uses
/// (see StandardShaders), with the defaults a surface has when a name is missing.
struct SurfaceParams {
    /// The burnable shader's values.
    struct Burn {
        Vector3 origin{0.0f};
        float spread = 0.0f;
        float bright = 0.0f;
        float charred = 0.0f;
        Color color{0.95f, 0.47f, 0.04f, 1.0f};
        float minBrightness = 0.02f;
        float maxBrightness = 1.0f;
        float voronoiMove = 1.0f;
    };

    Color mainColor = Color::White();
    Color emission = Color::Black();
    /// Null draws the main colour alone.
    std::shared_ptr<Texture> mainTexture;
    /// Tiling in xy, offset in zw.
    Vector4 textureTransform{1.0f, 1.0f, 0.0f, 0.0f};
    float smoothness = 0.2f;
    /// Blended over what lies behind (render queue above 2500), drawn after opaque surfaces.
    bool transparent = false;
    /// Ignores the lights (shader named "Unlit...").
    bool unlit = false;
    /// Declares the burnable properties; `burn` holds them.
    bool burnable = false;
    Burn burn;

    /// Reads `material`; a null material gives the defaults.
    static SurfaceParams From(const Material* material);
};

} // namespace engine
